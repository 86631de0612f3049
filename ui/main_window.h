#pragma once

#include "core/carousel_request.h"
#include "ui/edit_box.h"
#include "ui/picture_box.h"
#include "ui/platform.h"
#include "core/random_token.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

// The main window: every input of the program lives in its controls. The controls carry the
// object names of the window definition; the handlers read and write them directly.
class MainWindow final : public QWidget {
public:
    // Steps that other parts of the program plug in; an empty one is skipped.
    struct Hooks {
        std::function<void()> applyStartUpSkin;
        std::function<void()> checkUpdateAtStart;
        std::function<void()> runUsageCounter;
    };

    MainWindow(Platform& platform, TickSource ticks);

    Hooks hooks;

    // Start-up, run once after construction.
    void runStartUp();

    // The Generate command of the "生成并复制代码" button.
    void generateCarousel();
    CarouselRequest readCarouselRequest() const;

    void selectHandleStyle();
    void selectArrowStyle();
    void selectThumbnailStyle();
    void selectEffect(QCheckBox* box);
    void selectShopKind(QCheckBox* box);
    void showHandlePreview(QRadioButton* button);

    void resetToDefaults();
    void clearInputs();

    // The address fields.
    void checkImageAddress(EditBox* field);
    void checkLinkAddress(EditBox* field);
    // Shows the picture at an address in the boxes, in order; PNG through a GIF cache file.
    void loadPreview(const GbkText& address, const QString& cacheFileName, std::initializer_list<PictureBox*> boxes);

    // Where the hidden preview files go; the per-user cache directory unless a test says otherwise.
    void setCacheDirectory(const QString& directory);
    QString cacheFilePath(const QString& fileName) const;

    const LayoutValues& layoutValues() const { return layoutValues_; }

    // Controls, top to bottom.
    PictureBox* 图片框1;
    PictureBox* 图片框_左箭头;
    PictureBox* 图片框_右箭头;
    std::array<PictureBox*, 3> 图片框_缩略图;
    PictureBox* 图片框_控制柄预览;
    QTimer* 时钟1;
    PictureBox* 图片框11;
    QCheckBox* 选择框1_淘宝店铺;
    QCheckBox* 选择框1_天猫店铺;
    QLabel* 标签16;
    EditBox* 编辑框_海报宽度;
    QLabel* 标签17;
    EditBox* 编辑框_高度;
    QLabel* 超级链接框1;
    QLabel* 超级链接框2;
    std::array<QLabel*, slideCapacity> 图片地址标签; // 标签1, 标签4 … 标签8
    std::array<EditBox*, slideCapacity> 编辑框1_图片;
    std::array<QLabel*, slideCapacity> 链接地址标签; // 标签9 … 标签14
    std::array<EditBox*, slideCapacity> 编辑框1_链接;
    QLabel* 标签2;
    QPushButton* 按钮_控制柄样式;
    QPushButton* 按钮_左右箭头样式;
    QPushButton* 按钮_缩略图样式;
    QLabel* 标签3;
    QLabel* 标签15;
    QLabel* 标签_控制柄样式;
    std::array<QRadioButton*, handleLookCount> 单选框_控制柄;
    QButtonGroup* 控制柄组;
    std::array<PictureBox*, handleLookCount> 控制柄图片; // 图片框2 … 图片框10
    QLabel* 标签_左箭头;
    EditBox* 编辑框_左箭头;
    QLabel* 标签_右箭头;
    EditBox* 编辑框_右箭头;
    QLabel* 标签_缩略图样式;
    QLabel* 标签20;
    EditBox* 编辑框_间隔;
    QLabel* 标签21;
    QLabel* 标签23;
    EditBox* 编辑框_模块间隙;
    QLabel* 标签22;
    QLabel* 标签19;
    QCheckBox* 选择框1_左右轮播;
    QCheckBox* 选择框1_上下轮播;
    QCheckBox* 选择框1_渐变;
    QCheckBox* 选择框1_抖动进出;
    QCheckBox* 选择框1_无轮播;
    QGroupBox* 分组框1;
    QLabel* 标签18;
    QPushButton* 按钮_清空数据;
    QPushButton* 按钮_恢复默认;
    QPushButton* 按钮_生成代码;
    QLabel* 标签24;
    QLabel* 标签_使用总次数;

    // The five effect boxes in the order they are tested.
    std::array<QCheckBox*, 5> effectBoxes() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A preview whose picture may still be in conversion.
    struct PendingPreview {
        GbkText address;
        QString cacheFile;
        std::unique_ptr<Platform::Conversion> conversion; // set for PNG addresses
    };
    PendingPreview startPreview(const GbkText& address, const QString& cacheFileName);
    void finishPreview(PendingPreview& preview, std::initializer_list<PictureBox*> boxes);
    // The poster size taken from a picture, in two halves so that it can overlap the preview:
    // the conversion to the JPEG cache file, then its pixel size written into the size fields.
    std::unique_ptr<Platform::Conversion> startPosterSize(const GbkText& address);
    void finishPosterSize(Platform::Conversion& conversion);

    void firstImageChanged();
    void thumbnailImageChanged(int slide);
    void arrowImageChanged(EditBox* field, PictureBox* preview, const QString& cacheFileName);
    void openFirstLink();

    void createControls();
    void connectHandlers();
    void showStyleSets(CarouselStyle style);
    void writeCarousel(const GbkText& code, std::string_view successMessage);
    QByteArray downloadGbk(const GbkText& address);

    Platform& platform_;
    RandomToken randomToken_;
    LayoutValues layoutValues_;
    QString cacheDirectory_;
    QList<EditBox*> spaceRemovingFields_;
};
