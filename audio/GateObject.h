#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/TypeBuilder.h"

// The test of one integer story variable against a number, built once and asked again whenever the
// story may have changed. Emitters, audio gates and the level's mesh swaps share it.
class GateObject
{
public:
    enum class eOperator : int32_t
    {
        Equals = 0,
        LessThanEqualTo = 1,
        LessThan = 2,
        GreaterThanEqualTo = 3,
        GreaterThan = 4,
        Truth = 5,
        NotEqual = 6,
    };
    QUORV_DECLARE_NESTED_TYPE(eOperator)

    GateObject() = default;
    GateObject(std::string left, int32_t right, eOperator op) : m_left(std::move(left)), m_right(right), opVal(op) {}

    // True at once for Truth; false without a variable name, a game master, its game-state manager or
    // a current model; else the variable's value (left) against m_right by the operator. An operator
    // number outside the list fails.
    bool Eval() const;

    std::string m_left;
    int32_t m_right = -1;
    eOperator opVal = eOperator::Truth;
};
QUORV_DECLARE_TYPE(GateObject)
