/*
 * Turns a carousel file on the disk into its content or into a Chinese message for the owner. The
 * bytes are read with a size cap and then parsed by readCarouselFile. A disk failure gives a
 * message with the path first and the system's reason after it. A parse refusal gives the reason
 * first, naming the item by the window's field label, and the path after it.
 */
#include "ui/carousel_file_reading.h"

#include "core/messages.h"
#include "files/small_file.h"
#include "ui/file_system_path.h"
#include "ui/qt_text.h"
#include "ui/qt_whole_file.h"

#include <QDir>

namespace {

// The field an item of the file fills, as the window names it.
QString fieldOf(const std::string& item)
{
    static const std::pair<std::string_view, const char*> fields[] = {
        {"width", "海报宽度"}, {"height", "海报高度"},   {"gap", "模块间隙"},         {"interval", "间隔时间"},
        {"shop", "店铺类型"},  {"style", "轮播样式"},   {"effect", "轮播效果"},      {"handle", "控制柄样式"},
        {"format", "版本号"},  {"left-arrow", "左箭头"}, {"right-arrow", "右箭头"},
    };
    for (const auto& [name, field] : fields)
        if (item == name)
            return QString::fromUtf8(field);
    // Numbered items keep the number after their prefix: "image3" becomes 图片3地址 and "link12"
    // becomes 链接12地址.
    for (const auto& [prefix, field] : {std::pair{std::string_view("image"), "图片%1地址"}, {"link", "链接%1地址"}})
        if (item.starts_with(prefix))
            return QString::fromUtf8(field).arg(QString::fromStdString(item.substr(prefix.size())));
    // An item matching no entry and no prefix is shown under its own name.
    return QString::fromStdString(item);
}

QString reasonOf(const CarouselFileRefusal& refusal)
{
    const QString field = fieldOf(refusal.item);
    switch (refusal.problem) {
    case CarouselFileProblem::NotOurs: return fromUtf8(messages::carouselFileNotOurs);
    case CarouselFileProblem::Incomplete:
        // An Incomplete refusal without an item means the file ended early. With an item, it names
        // the field that is missing.
        return refusal.item.empty() ? fromUtf8(messages::carouselFileCutShort) : fromUtf8(messages::carouselFileLacks) + field;
    case CarouselFileProblem::TooLarge: return fromUtf8(messages::carouselFileTooLarge);
    case CarouselFileProblem::TextTooLong: return fromUtf8(messages::carouselFileTextTooLong) + field;
    case CarouselFileProblem::BadValue: return fromUtf8(messages::carouselFileBadValue) + field;
    case CarouselFileProblem::NewerFormat: return fromUtf8(messages::carouselFileNewer);
    }
    // Reached only for a problem value outside the enumerators listed above.
    return fromUtf8(messages::carouselFileNotOurs);
}

} // namespace

std::variant<CarouselContent, QString> readCarouselFileAt(const QString& path)
{
    const QString shownPath = QDir::toNativeSeparators(path);
    const SmallFileRead read = readSmallFile(fileSystemPath(path), carouselFileCapacity);
    if (read.failure)
        return fromUtf8(messages::carouselFileNotRead) + shownPath + QStringLiteral("\n")
               + fileReasonToShow("not read", path, *read.failure);
    std::variant<CarouselContent, CarouselFileRefusal> file = readCarouselFile(read.bytes);
    if (const auto* refusal = std::get_if<CarouselFileRefusal>(&file))
        return reasonOf(*refusal) + QStringLiteral("\n") + shownPath;
    return std::get<CarouselContent>(std::move(file));
}
