/*
 * Supplies the fill and outline colour arrays that a label's material receives. UpdateColors picks
 * the registered component's arrays, or the built-in ones when there is none, and hands them to
 * the material.
 */
#include "ui/text/OmbrelUILabelColors.h"

#include "engine/reflect/TypeRegistry.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(OmbrelUILabelColors, "OmbrelUILabelColors", Component)
{
    type.Field("m_fontColors", &OmbrelUILabelColors::m_fontColors);
    type.Field("m_outlineColors", &OmbrelUILabelColors::m_outlineColors);
}

const std::vector<Color> OmbrelUILabelColors::s_fontColors = [] {
    std::vector<Color> colors(c_fillCount, Color::white);
    colors[1] = Color(0.0f, 0.0f, 0.0f, 1.0f);
    colors[2] = Color(0.0f, 0.0f, 1.0f, 1.0f);
    colors[3] = Color(0.0f, 1.0f, 0.0f, 1.0f);
    colors[4] = Color(1.0f, 0.0f, 0.0f, 1.0f);
    return colors;
}();

const std::vector<Color> OmbrelUILabelColors::s_outlineColors(c_outlineCount, Color(0.0f, 0.0f, 0.0f, 1.0f));

void OmbrelUILabelColors::RegisterIfNone()
{
    // Update calls this as well as Awake, so when the registered component is destroyed a
    // remaining one takes its place. A live registration is left alone.
    if (s_ombrelUILabelColors.get() == nullptr)
        s_ombrelUILabelColors = this;
}

void OmbrelUILabelColors::UpdateColors(Material* material)
{
    // The reference is read on every call, since the component can be destroyed between two fills.
    if (const OmbrelUILabelColors* registered = s_ombrelUILabelColors.get())
        InternalUpdatedColors(material, registered->m_fontColors, registered->m_outlineColors);
    else
        InternalUpdatedColors(material, s_fontColors, s_outlineColors);
}

void OmbrelUILabelColors::InternalUpdatedColors(Material* material, const std::vector<Color>& fontColors,
                                                const std::vector<Color>& outlineColors)
{
    if (material == nullptr)
        return;
    material->SetColorArray("_Palette", fontColors);
    material->SetColorArray("_OutlinePalette", outlineColors);
}
