// The Generate command: checks, usage counter, layout values, then the generator of the
// style whose marker control is visible.
#include "ui/main_window.h"

#include "core/carousel_generators.h"
#include "core/messages.h"
#include "ui/qt_text.h"

CarouselRequest MainWindow::readCarouselRequest() const
{
    CarouselRequest request;
    request.posterWidthText = toGbk(编辑框_海报宽度->text());
    request.posterHeightText = toGbk(编辑框_高度->text());
    request.moduleGapText = toGbk(编辑框_模块间隙->text());
    request.intervalText = toGbk(编辑框_间隔->text());
    // Only the Taobao box is read: unchecked means Tmall.
    request.shopKind = 选择框1_淘宝店铺->isChecked() ? ShopKind::Taobao : ShopKind::Tmall;
    for (int n = 0; n < slideCapacity; ++n)
        request.slides[n] = {toGbk(编辑框1_图片[n]->text()), toGbk(编辑框1_链接[n]->text())};
    request.style = !标签_控制柄样式->isHidden() ? CarouselStyle::Handle
                    : !编辑框_左箭头->isHidden() ? CarouselStyle::Arrows
                                                  : CarouselStyle::Thumbnails;
    // The last checked box wins; with none checked the previous fragment stays.
    request.effect.reset();
    const auto boxes = effectBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked())
            request.effect = static_cast<CarouselEffect>(i);
    request.handleIndex = 0;
    for (int k = 0; k < handleLookCount; ++k)
        if (单选框_控制柄[k]->isChecked())
            request.handleIndex = k + 1;
    request.leftArrowAddress = toGbk(编辑框_左箭头->text());
    request.rightArrowAddress = toGbk(编辑框_右箭头->text());
    return request;
}

void MainWindow::generateCarousel()
{
    const CarouselRequest request = readCarouselRequest();
    if (const std::optional<GbkText> refusal = checkCarouselRequest(request)) {
        platform_.showMessage(fromGbk(*refusal));
        return;
    }
    if (hooks.runUsageCounter)
        hooks.runUsageCounter();
    computeLayoutValues(request, layoutValues_);

    // Each marker is tested on its own; the style buttons keep exactly one visible.
    if (!标签_控制柄样式->isHidden())
        writeCarousel(generateHandleCarousel(request, layoutValues_, randomToken_()), messages::handleCarouselDone);
    if (!编辑框_左箭头->isHidden())
        writeCarousel(generateArrowCarousel(request, layoutValues_, randomToken_()), messages::arrowCarouselDone);
    if (!标签_缩略图样式->isHidden())
        writeCarousel(generateThumbnailCarousel(request, layoutValues_, randomToken_()), messages::thumbnailCarouselDone);
}

void MainWindow::writeCarousel(const GbkText& code, std::string_view successMessage)
{
    if (platform_.setClipboardText(fromGbk(code)))
        platform_.showMessage(fromUtf8(successMessage));
    else
        platform_.showMessage(fromUtf8(messages::carouselFailed), fromUtf8(messages::carouselFailedTitle));
}
