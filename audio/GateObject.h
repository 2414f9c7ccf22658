#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/TypeBuilder.h"

// A test of one integer story variable against a number; it gates emitters and the scene effects'
// mesh swaps.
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

    // Truth passes at once. Otherwise the variable's value (a missing one is 0) against m_right;
    // without a name, a game master or a current game-state model, or with an operator outside the
    // table, the gate fails.
    bool Eval() const;

    std::string m_left;
    int32_t m_right = -1;
    eOperator opVal = eOperator::Truth;
};
QUORV_DECLARE_TYPE(GateObject)
