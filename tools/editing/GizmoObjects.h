#pragma once

namespace QuorvEngine {
class MemberInfo;
class Reflected;
}

namespace GizmoObjects {

// A reflected property and the object that owns it, for a gizmo that edits one value.
class GizmoProperty
{
public:
    const QuorvEngine::MemberInfo* propertyInfo() const { return m_propertyInfo; }
    void SetPropertyInfo(const QuorvEngine::MemberInfo* info) { m_propertyInfo = info; }
    QuorvEngine::Reflected* owner() const { return m_owner; }
    void SetOwner(QuorvEngine::Reflected* owner) { m_owner = owner; }

private:
    const QuorvEngine::MemberInfo* m_propertyInfo = nullptr;
    QuorvEngine::Reflected* m_owner = nullptr;
};

}  // namespace GizmoObjects
