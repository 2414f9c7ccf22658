#pragma once

#include "story/DialogChoiceObject.h"
#include "story/EditableDataObjectGraphed.h"

namespace PlotloomData::GraphObjects {

// A graph node that offers a dialogue choice: the dialogue screen shows its options and the node
// leaves along the one the player picks, or by the choice's fallback when none can be shown. Behind
// a continuous cutscene the sequence idles on the continuous timeline while the choice is open.
class DialogChoiceGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(DialogChoiceGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    // The node's mode object when it is a dialogue choice, else none.
    DialogChoiceObject* dialogChoice() const { return QuorvEngine::AsRegistered<DialogChoiceObject>(modeObject); }
    bool autoComplete() const { return dialogChoice() != nullptr && dialogChoice()->autoComplete; }
    void SetAutoComplete(bool) {}

    bool OnEnter() override;
    bool ShouldExit() override;
    void OnExit() override;
    // The fallback node when asked for, else the picked option's node (consuming its condition and
    // noting a minor choice with consume), else, reported, the output connections.
    DataEditor::Graph::EditableDataObjectGraphed* GetNext(bool consume) override;
    // The dialogue window forgets the node.
    void Unload() override;

    // Written by the dialogue window and the backtalk manager.
    ChoiceObject* m_choiceMade = nullptr;
    bool m_useFallbackExit = false;

private:
    // The picked option when it is one of the choice's.
    ChoiceObject* PickedChoice() const;
    bool HasFallback() const;
};

}  // namespace PlotloomData::GraphObjects
