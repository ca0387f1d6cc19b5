/*
 * Fills the component registry with the UI types, binding each authored name to a C++ type and its
 * members. A chain of calls describes one type: Base copies the fields of a parent type, Field
 * binds a key to a member, and Inject or InjectOptional binds a member to a service by name. The
 * parents are registered ahead of the types that copy them, so keep that order when adding one.
 * The strings are what authored data uses, separate from the C++ identifiers: renaming a member
 * leaves the data valid, while changing a string breaks data that uses it.
 */
#include "engine/ui/ui_components.h"

#include "engine/i18n/localization_service.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_template.h"
#include "engine/ui/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/draw/font_library.h"
#include "engine/ui/draw/texture_cache.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/picture_cache.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/snap_pager.h"
#include "engine/ui/sprite_animation.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/transition_effect.h"
#include "engine/ui/ui_field_codecs.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
    // Registered first because Image, Text and TextField below copy its two fields. A field added
    // here reaches those three without touching their own entries.
    registry.Register<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    registry.Register<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("mirrorInRtl", &Image::mirrorInRtl)
        .Field("slice", &Image::slice)
        .Field("fillCenter", &Image::fillCenter)
        .Field("placeholderColor", &Image::placeholderColor)
        .InjectOptional("textures", &Image::textures, "TextureCache")
        .InjectOptional("pictures", &Image::pictures, "PictureCache");
    registry.Register<SpriteAnimation>("SpriteAnimation")
        .Field("frames", &SpriteAnimation::frames)
        .Field("framesPerSecond", &SpriteAnimation::framesPerSecond);
    registry.Register<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("weight", &Text::weight)
        .Field("horizontalAlign", &Text::horizontalAlign)
        .Field("verticalAlign", &Text::verticalAlign)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("linkColor", &Text::linkColor)
        .Field("richText", &Text::richText)
        .Field("shrinkToFit", &Text::shrinkToFit)
        .InjectOptional("fonts", &Text::fonts, "FontLibrary");
    // The text and the composition are private state with no key here, so a field's content comes
    // from SetText or typing, not from authored data. The input is optional: without it Focus
    // returns false, and the label and hint can still be authored.
    registry.Register<TextField>("TextField")
        .Base<Graphic>()
        .Field("label", &TextField::label)
        .Field("placeholder", &TextField::placeholder)
        .InjectOptional("input", &TextField::input, "UiInput");
    // The localization service is bound with Inject, unlike the services of Image, Text and
    // TextField, which are optional and may be absent.
    registry.Register<LocalizedText>("LocalizedText")
        .Field("table", &LocalizedText::table)
        .Field("key", &LocalizedText::key)
        .Inject("localization", &LocalizedText::localization, "LocalizationService");

    // Button and Toggle copy these fields. In Toggle, `pressable` also gates the tap: when it is
    // false, OnPointerClick returns before changing the state.
    registry.Register<Selectable>("Selectable")
        .Field("pressable", &Selectable::pressable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("labelGraphic", &Selectable::labelGraphic)
        .Field("labelNormalColor", &Selectable::labelNormalColor)
        .Field("labelPressedColor", &Selectable::labelPressedColor)
        .Field("labelDisabledColor", &Selectable::labelDisabledColor);
    // Adds no fields of its own; its authored data is that of Selectable.
    registry.Register<Button>("Button").Base<Selectable>();
    // Both isOn and group are bound to the plain members, so loading them bypasses Set and
    // SetGroup: no listener is raised and no other member is switched off. Toggle::OnCreate then
    // clears the group pointer and joins through SetGroup, which is what puts the toggle in the
    // group's list.
    registry.Register<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("checkmark", &Toggle::checkmark)
        .Field("offMark", &Toggle::offMark)
        .Field("group", &Toggle::group);
    // The member list has no key here, because toggles name their group and not the reverse.
    // Several members may be authored on; the group settles that on its first frame.
    registry.Register<ToggleGroup>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

    registry.Register<ScrollView>("ScrollView")
        .Field("viewport", &ScrollView::viewport)
        .Field("content", &ScrollView::content)
        .Field("inertia", &ScrollView::inertia)
        .Field("decelerationRate", &ScrollView::decelerationRate)
        .Field("wheelStep", &ScrollView::wheelStep);
    registry.Register<RecyclingList>("RecyclingList")
        .Field("scrollView", &RecyclingList::scrollView)
        .Field("rowTemplate", &RecyclingList::rowTemplate)
        .Field("spacing", &RecyclingList::spacing)
        .Field("rowHeight", &RecyclingList::rowHeight)
        .Field("extraRows", &RecyclingList::extraRows);
    registry.Register<SnapPager>("SnapPager")
        .Field("content", &SnapPager::content)
        .Field("startingPanel", &SnapPager::startingPanel)
        .Field("spacing", &SnapPager::spacing)
        .Field("snapDuration", &SnapPager::snapDuration)
        .Field("flickSpeed", &SnapPager::flickSpeed);
    // This type is abstract, as Apply is pure virtual, so the entry serves to hand its fields to
    // derived effects through Base. The curve is authored as a list of keys, read by
    // FieldCodec<Curve>.
    registry.Register<TransitionEffect>("TransitionEffect")
        .Field("minDisplacement", &TransitionEffect::minDisplacement)
        .Field("maxDisplacement", &TransitionEffect::maxDisplacement)
        .Field("minValue", &TransitionEffect::minValue)
        .Field("maxValue", &TransitionEffect::maxValue)
        .Field("curve", &TransitionEffect::curve);

    registry.Register<BoxCollider>("BoxCollider")
        .Field("offset", &BoxCollider::offset)
        .Field("size", &BoxCollider::size);
    registry.Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit)
        .Field("enabled", &ContentSizeFitter::enabled);
    // Holds the settings shared by both directions; the vertical and horizontal types below add no
    // keys, so a new shared setting needs only one line here.
    registry.Register<LayoutGroup>("LayoutGroup")
        .Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("controlChildWidth", &LayoutGroup::controlChildWidth)
        .Field("controlChildHeight", &LayoutGroup::controlChildHeight)
        .Field("shrinkChild", &LayoutGroup::shrinkChild)
        .Field("shrinkMinimum", &LayoutGroup::shrinkMinimum);
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup").Base<LayoutGroup>();
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<LayoutGroup>();
}

}  // namespace engine
