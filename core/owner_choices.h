#pragma once

#include <array>
#include <string_view>

// The owner's choices beyond what the program did in 2013. The first four mend faults of that
// behaviour and are on unless the owner turned them off; all four off give the 2013 program's
// code and behaviour byte for byte. The last one is a convenience, off unless turned on.
struct OwnerChoices {
    bool acceptHttps = true;   // https and "//" addresses are accepted in every address field
    bool checkInputs = true;   // Generate refuses sizes that are no numbers or 0, naming the field
    bool keepOwnArrows = true; // the arrow style fills only empty arrow fields
    bool improvedCode = true;  // code that works in the shop: pop-ups on hover, the current thumbnail marked, ...
    bool restoreLast = false;  // start-up brings back the last content

    bool operator==(const OwnerChoices&) const = default;
};

// One setting: where it is kept, what it holds when nothing is kept, and how the settings window
// shows it (its check box and the line under it, with their object names). Storage, the settings
// window and the command line's defaults all read this table; a new setting is one more row.
struct OwnerSetting {
    bool OwnerChoices::*member;
    std::string_view key;         // the settings file's key
    bool byDefault;               // when the key is missing or unreadable
    bool of2013;                  // turned off by 恢复为2013年版行为, on by 恢复推荐设置
    std::string_view boxName;     // object name of its check box
    std::string_view caption;     // the check box's text (UTF-8)
    std::string_view labelName;   // object name of the explanation
    std::string_view explanation; // the line under the check box (UTF-8)
};

inline constexpr std::array<OwnerSetting, 5> ownerSettings{{
    {&OwnerChoices::acceptHttps, "addresses/acceptHttps", true, true, "选择框_接受https",
     "接受 https 地址（淘宝图片空间的地址）", "标签_接受https",
     "图片、链接、箭头和背景图地址可以用 https:// 或 // 开头，粘贴时前后的空格自动去掉。"},
    {&OwnerChoices::checkInputs, "generate/checkInputs", true, true, "选择框_检查输入", "生成前检查尺寸和图片",
     "标签_检查输入", "生成时先检查：尺寸、间隙和间隔要是数字，尺寸不能为 0；第一张图片没加载成功时先问一声。"},
    {&OwnerChoices::keepOwnArrows, "arrows/keepOwn", true, true, "选择框_保留箭头", "保留自己填写的箭头地址",
     "标签_保留箭头", "选左右箭头样式时，只在箭头地址为空时填入示例箭头。"},
    {&OwnerChoices::improvedCode, "code/improved", true, true, "选择框_改进代码", "改进生成的代码", "标签_改进代码",
     "鼠标移到海报上就出现左右箭头，点海报打开链接；标出当前缩略图；窄海报的箭头在海报上；“无轮播”只显示当前图片。"},
    {&OwnerChoices::restoreLast, "startup/restoreLast", false, false, "选择框_恢复内容", "启动时恢复上次的内容",
     "标签_恢复内容", "打开软件时填好上次关闭（或上次生成）时的内容，而不是示例。"},
}};

// The choices of a new owner: each setting as the table has it when nothing is kept.
constexpr OwnerChoices recommendedChoices()
{
    OwnerChoices choices;
    for (const OwnerSetting& setting : ownerSettings)
        choices.*setting.member = setting.byDefault;
    return choices;
}

// `choices` with every setting that mends the 2013 behaviour turned off (or, with `on`, on); the
// others as they are.
constexpr OwnerChoices with2013Settings(OwnerChoices choices, bool on)
{
    for (const OwnerSetting& setting : ownerSettings)
        if (setting.of2013)
            choices.*setting.member = on;
    return choices;
}

// The 2013 program's behaviour: every setting that mends it off.
constexpr OwnerChoices classicChoices() { return with2013Settings(recommendedChoices(), false); }

static_assert(OwnerChoices{} == recommendedChoices(), "the members' initialisers and the table's defaults agree");
