#pragma once

#include <string_view>

// The program's own message texts, written once in UTF-8; the core turns them into GBK
// bytes (utf8ToGbk) where it hands them out.
namespace messages {

inline constexpr std::string_view badImageAddress = "准确链接地址应该以：http:// 开头，请重新填写！";
inline constexpr std::string_view badImageAddressTitle = "链接地址错误！";
inline constexpr std::string_view badLinkAddress = "准确链接地址应该以：http:// 开头的哦！\r\n如果不想加链接请输入#号";
inline constexpr std::string_view badLinkAddressTitle = "链接地址是不是错了呢？";
// The same two with https addresses accepted, so that an owner is never told that an https
// address is wrong.
inline constexpr std::string_view badImageAddressWithHttps = "准确链接地址应该以：http:// 或 https:// 开头，请重新填写！";
inline constexpr std::string_view badLinkAddressWithHttps =
    "准确链接地址应该以：http:// 或 https:// 开头的哦！\r\n如果不想加链接请输入#号";
inline constexpr std::string_view halfFilledSlide = "亲，你好像信息没写全哦！或者写错了！";
inline constexpr std::string_view missingPosterHeight = "亲，海报高度忘了吧？";
inline constexpr std::string_view emptyFirstSlide = "亲，你啥都没填写还生什么代码哦！";

// The checks of the sizes and numbers that the owner may turn on: "亲，" + the field's name as
// the window labels it + what is wrong, and for a text that is no number the text itself.
inline constexpr std::string_view checkGreeting = "亲，";
inline constexpr std::string_view posterWidthName = "海报宽度";
inline constexpr std::string_view posterHeightName = "海报高度";
inline constexpr std::string_view moduleGapName = "模块间隙";
inline constexpr std::string_view intervalName = "间隔时间";
inline constexpr std::string_view notFilledIn = "还没有填写哦！";
inline constexpr std::string_view notANumber = "不是数字：";
inline constexpr std::string_view cannotBeZero = "不能为 0 哦！";
// The second line of the half-filled slide's message: "第" + the slide's number + one of these.
inline constexpr std::string_view slideBefore = "第";
inline constexpr std::string_view slideLacksImage = "组：有链接，没有图片地址";
inline constexpr std::string_view slideLacksLink = "组：有图片地址，没有链接";
// Why a text is no number: "第2、3个字符是" + what they are + "。".
inline constexpr std::string_view characterBefore = "第";
inline constexpr std::string_view characterAfter = "个字符是";
inline constexpr std::string_view placeJoiner = "、";
inline constexpr std::string_view reasonJoiner = "；";
inline constexpr std::string_view reasonEnd = "。";
inline constexpr std::string_view moreReasons = "……";
inline constexpr std::string_view twoPoints = "小数点只能有一个。";
inline constexpr std::string_view noDigit = "里面没有数字。";
// A first picture that did not load (or is still on its way) is asked about: "图片1" + the
// state + the sizes' question with the width and height in the fields.
inline constexpr std::string_view firstPictureField = "图片1";
inline constexpr std::string_view firstPictureLoading = "还在加载，海报尺寸还没有读到。";
inline constexpr std::string_view firstPictureFailed = "没有加载成功";
inline constexpr std::string_view firstPictureSizeUnknown = "，海报尺寸读不到。";
inline constexpr std::string_view firstPictureGoOnBefore = "\n要用尺寸框里的尺寸（宽 ";
inline constexpr std::string_view firstPictureGoOnBetween = "，高 ";
inline constexpr std::string_view firstPictureGoOnAfter = "）继续生成吗？";

inline constexpr std::string_view handleCarouselDone = "控制柄样式轮播代码生成成功！复制到店铺装修自定义模块中即可使用！";
inline constexpr std::string_view arrowCarouselDone = "左右箭头样式轮播代码生成成功！复制到店铺装修自定义模块中即可使用！";
inline constexpr std::string_view thumbnailCarouselDone = "缩略图样式轮播代码生成成功！复制到店铺装修自定义模块中即可使用！";
inline constexpr std::string_view carouselFailed = "代码生成失败，请检查填写内容是否正确！";
inline constexpr std::string_view carouselFailedTitle = "代码生成完毕";

inline constexpr std::string_view emptyBackgroundAddress = "亲，请先填写背景图地址哦！";
inline constexpr std::string_view badBackgroundAddress = "亲，请填写正确背景图地址哦！";
inline constexpr std::string_view backgroundDone = "代码生成成功，并已复制到剪切板，粘贴到导航自定义CSS中即可！";
inline constexpr std::string_view backgroundFailed = "代码生成失败";

inline constexpr std::string_view defaultTitle = "信息：";

// The update check and the usage counter.
inline constexpr std::string_view newVersionBefore = "亲，发现最新版：Pelmora网店装修软件";
inline constexpr std::string_view newVersionAfter = "已经发布！\r\n您是否立即更新？";
inline constexpr std::string_view latestVersionBefore = "亲，您现在用的就是最新版！Pelmora网店装修软件";
inline constexpr std::string_view latestVersionTitle = "没有发现新版本";
inline constexpr std::string_view noVersionInformation = "暂时无法获取最新版本信息，请检查网络连接后重试！";
inline constexpr std::string_view updateCheckTitle = "检测更新";
inline constexpr std::string_view usageCountSuffix = "次";

// The preview page.
inline constexpr std::string_view previewTitle = "预览轮播效果";
inline constexpr std::string_view previewNotWritten = "预览页面没能写入：";
inline constexpr std::string_view browserNotOpened = "无法打开浏览器。预览页面已保存在：";

// Carousel files and the code kept in a file.
inline constexpr std::string_view windowTitleWithFile = "Pelmora网店装修软件 - ";
inline constexpr std::string_view openCarouselTitle = "打开方案";
inline constexpr std::string_view saveCarouselTitle = "保存方案";
inline constexpr std::string_view carouselFileFilter = "轮播方案 (*.pelmora)";
inline constexpr std::string_view carouselFileProposedName = "轮播方案.pelmora";
inline constexpr std::string_view noRecentCarouselFile = "（无）";
inline constexpr std::string_view carouselFileNotOurs = "这不是本软件的方案文件。";
inline constexpr std::string_view carouselFileCutShort = "方案文件不完整。";
inline constexpr std::string_view carouselFileLacks = "方案文件不完整，缺少一项：";
inline constexpr std::string_view carouselFileTooLarge = "文件超过 1 MiB，不能作为方案文件打开。";
inline constexpr std::string_view carouselFileTextTooLong = "方案文件中有一项文字太长：";
inline constexpr std::string_view carouselFileBadValue = "方案文件中有一项内容不对：";
inline constexpr std::string_view carouselFileNewer = "方案文件的版本比本软件新，请更新软件。";
inline constexpr std::string_view carouselFileNotRead = "方案文件无法读取：";
inline constexpr std::string_view carouselFileNotSaved = "方案没能保存：";
inline constexpr std::string_view saveCarouselAsTitle = "另存为";
// A field whose text holds a tab or a line break (a paste may bring one) is named before saving.
inline constexpr std::string_view controlCharactersBefore = "这些地方有换行符或制表符，方案里不能保存，请删掉后再保存：";
// Opening a file, or bringing back the last content, whose addresses the fields would refuse or
// warn about: one list, "field：value（why）" a line.
inline constexpr std::string_view openingRefusals =
    "这个方案中有地址按现在的设置会被拒绝。要原样打开并接受这些地址吗？（其他地方照旧检查）";
inline constexpr std::string_view openingWarnings = "这个方案中有链接地址可能不对，已原样打开：";
inline constexpr std::string_view openAndAccept = "打开并接受这些地址";
inline constexpr std::string_view cancelButton = "取消";
inline constexpr std::string_view okButton = "确定";
// The content kept when the window was last closed.
inline constexpr std::string_view keptContentTitle = "恢复上次关闭时的内容";
inline constexpr std::string_view keptContentStep = "恢复上次的内容";
inline constexpr std::string_view noKeptContent = "还没有上次关闭时的内容。";
inline constexpr std::string_view keptContentMovedAside = "上次关闭时的内容无法读取，已改名保存在：";
inline constexpr std::string_view keptContentWarnings = "上次关闭时的内容中有这些地址按现在的设置会被拒绝或可能不对，已原样恢复：";
// Closing the window with changes not saved into the file in use.
inline constexpr std::string_view unsavedBefore = "“";
inline constexpr std::string_view unsavedAfter = "”有修改还没有保存。要保存吗？";
inline constexpr std::string_view saveButton = "保存";
inline constexpr std::string_view discardButton = "不保存";
inline constexpr std::string_view replaceFileBefore = "“";
inline constexpr std::string_view replaceFileAfter = "”已经存在，要替换它吗？";
inline constexpr std::string_view exportCodeTitle = "导出代码";
inline constexpr std::string_view exportCodeFilter = "网页代码 (*.html)";
inline constexpr std::string_view exportCodeProposedName = "轮播代码.html";
inline constexpr std::string_view exportCodeNotWritten = "代码没能写入：";

// A worker program that could not be started, told once: what stays empty, then the file that
// could not be run (its path follows) or the system's refusal.
inline constexpr std::string_view workerNotStartedTitle = "辅助程序没能启动";
inline constexpr std::string_view workerNotStarted = "图片预览、海报尺寸和使用次数都无法显示：本软件的辅助程序没能启动。";
inline constexpr std::string_view workerProgramUnusable = "找不到或无法运行这个文件：";
inline constexpr std::string_view workerStartRefused = "系统拒绝启动它。";

} // namespace messages
