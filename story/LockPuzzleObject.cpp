#include "story/LockPuzzleObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData {

QUORV_REGISTER_TYPE(LockPuzzleObject, "BrimorData.LockPuzzleObject", DataEditor::ModeObject)
{
    type.Field("code", &LockPuzzleObject::code);
    type.Field("successVariable", &LockPuzzleObject::successVariable);
    type.Field("attemptVariable", &LockPuzzleObject::attemptVariable);
    type.Field("failsForHintSeq", &LockPuzzleObject::failsForHintSeq);
}

}  // namespace BrimorData
