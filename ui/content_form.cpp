/*
 * Maps the main window's controls to a CarouselContent and back, and raises one changed signal for
 * any input change. read samples every control as it stands. write drives the StyleChoices methods
 * so dependent controls follow the style, shop, effect and handle, then replaces each text field.
 * writing_ is set during write so per-control signals are swallowed and a single changed is raised
 * at the end. field maps a checked input and slide number back to the edit box that should take
 * the focus.
 */
#include "ui/content_form.h"

#include "ui/edit_box.h"
#include "ui/main_window_form.h"
#include "ui/style_choices.h"

#include <algorithm>

namespace {

QString text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
std::string utf8(const EditBox* field) { return field->text().toStdString(); }

} // namespace

ContentForm::ContentForm(QObject* parent, const MainWindowForm& form, StyleChoices& styleChoices)
    : QObject(parent), form_(form), styleChoices_(styleChoices)
{
    // Every connection below goes through this filter, so changes made by write itself do not
    // reach listeners one at a time.
    const auto raise = [this] {
        if (!writing_)
            emit changed();
    };
    std::vector<EditBox*> fields{form.编辑框_海报宽度, form.编辑框_高度, form.编辑框_模块间隙, form.编辑框_间隔,
                                 form.编辑框_左箭头, form.编辑框_右箭头};
    // The picture and link fields of every slide join the fixed fields in one list.
    fields.insert(fields.end(), form.编辑框1_图片.begin(), form.编辑框1_图片.end());
    fields.insert(fields.end(), form.编辑框1_链接.begin(), form.编辑框1_链接.end());
    for (EditBox* field : fields)
        connect(field, &EditBox::changed, this, raise);
    for (QCheckBox* box : form.effectBoxes())
        connect(box, &QCheckBox::toggled, this, raise);
    connect(form.选择框1_淘宝店铺, &QCheckBox::toggled, this, raise);
    for (QRadioButton* handle : form.单选框_控制柄)
        connect(handle, &QRadioButton::toggled, this, raise);
    // A style switch shows and hides controls without editing a field, so it is announced
    // separately.
    connect(&styleChoices, &StyleChoices::styleShown, this, raise);
}

CarouselContent ContentForm::read() const
{
    const MainWindowForm& f = form_;
    CarouselContent content;
    content.shop = f.选择框1_淘宝店铺->isChecked() ? ShopKind::Taobao : ShopKind::Tmall;
    content.width = utf8(f.编辑框_海报宽度);
    content.height = utf8(f.编辑框_高度);
    content.gap = utf8(f.编辑框_模块间隙);
    content.interval = utf8(f.编辑框_间隔);
    for (int n = 0; n < slideCapacity; ++n) {
        content.images[n] = utf8(f.编辑框1_图片[n]);
        content.links[n] = utf8(f.编辑框1_链接[n]);
    }
    // Each marker on its own, in the order Generate tests them; the style buttons keep one shown.
    content.style = !f.标签_控制柄样式->isHidden()  ? CarouselStyle::Handle
                    : !f.编辑框_左箭头->isHidden() ? CarouselStyle::Arrows
                                                   : CarouselStyle::Thumbnails;
    // Cleared first so that no checked box leaves the effect empty; later boxes overwrite earlier
    // ones, so with boxes 1 and 3 checked the effect is 3.
    content.effect.reset();
    const std::array<QCheckBox*, 5> effects = f.effectBoxes();
    for (std::size_t i = 0; i < effects.size(); ++i)
        if (effects[i]->isChecked())
            content.effect = static_cast<CarouselEffect>(i);
    content.handle = 1; // the handle buttons are one exclusive group, one of them checked
    for (int k = 0; k < handleLookCount; ++k)
        if (f.单选框_控制柄[k]->isChecked())
            content.handle = k + 1;
    content.leftArrow = utf8(f.编辑框_左箭头);
    content.rightArrow = utf8(f.编辑框_右箭头);
    return content;
}

void ContentForm::write(const CarouselContent& content)
{
    const MainWindowForm& f = form_;
    // Set before any control changes, so every toggled and changed signal raised during the write
    // is held back.
    writing_ = true;
    // The style first: the thumbnail style shows the stand-ins, which the pictures then replace.
    styleChoices_.showStyle(content.style);
    styleChoices_.selectShopKind(content.shop == ShopKind::Taobao ? f.选择框1_淘宝店铺 : f.选择框1_天猫店铺);
    const std::array<QCheckBox*, 5> effects = f.effectBoxes();
    // Without an effect every box is unchecked directly, which read then reports as none.
    if (content.effect) {
        styleChoices_.selectEffect(effects[static_cast<std::size_t>(*content.effect)]);
    } else {
        for (QCheckBox* box : effects)
            box->setChecked(false);
    }
    // A handle number from a file is clamped into 1..handleLookCount: 0 picks the first button and
    // 99 the last.
    QRadioButton* handle = f.单选框_控制柄[static_cast<std::size_t>(std::clamp(content.handle, 1, handleLookCount) - 1)];
    handle->setChecked(true);
    styleChoices_.showHandlePreview(handle);

    // Pictures come after links and before the size fields; writing the height and width above the
    // pictures would let a picture's change handling override the content's size.
    for (int n = 0; n < slideCapacity; ++n)
        f.编辑框1_链接[n]->replace(text(content.links[n]));
    for (int n = 0; n < slideCapacity; ++n)
        f.编辑框1_图片[n]->replace(text(content.images[n]));
    f.编辑框_高度->replace(text(content.height));
    f.编辑框_海报宽度->replace(text(content.width));
    // The gap and the interval have no change handling: written only where they differ, as Reset
    // and Clear leave them.
    for (const auto& [field, value] : {std::pair{f.编辑框_模块间隙, text(content.gap)}, std::pair{f.编辑框_间隔, text(content.interval)}})
        if (field->text() != value)
            field->replace(value);
    f.编辑框_左箭头->replace(text(content.leftArrow));
    f.编辑框_右箭头->replace(text(content.rightArrow));
    // Cleared before the single changed() so listeners see isWriting() as false and the whole
    // content already in place.
    writing_ = false;
    emit changed();
}

EditBox* ContentForm::field(CheckedInput input, int slide) const
{
    const MainWindowForm& f = form_;
    switch (input) {
    case CheckedInput::PosterWidth: return f.编辑框_海报宽度;
    case CheckedInput::PosterHeight: return f.编辑框_高度;
    case CheckedInput::ModuleGap: return f.编辑框_模块间隙;
    case CheckedInput::Interval: return f.编辑框_间隔;
    // Slide numbers are 1-based and clamped: 0 or less gives the first slide's field, and anything
    // above slideCapacity gives the last slide's field.
    case CheckedInput::Image: return f.编辑框1_图片[static_cast<std::size_t>(std::clamp(slide, 1, slideCapacity) - 1)];
    case CheckedInput::Link: return f.编辑框1_链接[static_cast<std::size_t>(std::clamp(slide, 1, slideCapacity) - 1)];
    }
    // Reached only for an input value outside the enumerators; it falls back to the first picture
    // field.
    return f.编辑框1_图片[0];
}
