#include "common/Messages.h"

#include "common/UserContext.h"
#include "platform/Platform.h"

namespace axle {

QString messageText(const QString& textOrCode, const QString& mode)
{
    if (mode == QLatin1String("2")) {
        if (textOrCode == QLatin1String("1")) return QStringLiteral("您确定要删除此条记录吗？");
        if (textOrCode == QLatin1String("2")) return QStringLiteral("确认删除记录  是-删除  否-不删除");
        if (textOrCode == QLatin1String("3")) return QStringLiteral("您确认删除所有记录吗？");
        return textOrCode;
    }
    if (textOrCode == QLatin1String("1")) return QStringLiteral("数据保存成功！");
    if (textOrCode == QLatin1String("2")) return QStringLiteral("数据修改成功！");
    if (textOrCode == QLatin1String("3")) return QStringLiteral("不能为空！");
    if (textOrCode == QLatin1String("0")) return QStringLiteral("数据保存失败,请检查您是否输入了非法字符如:单引号 ' 等！");
    return textOrCode;
}

bool ShowMessageKind(const QString& textOrCode, const QString& iconKind, const QString& mode, const QString& caption)
{
    Message box;
    box.caption = caption.isNull() ? userContext().MessageCaption : caption;
    box.text = messageText(textOrCode, mode);
    if (iconKind == QLatin1String("1")) box.icon = MessageIcon::Information;
    else if (iconKind == QLatin1String("2")) box.icon = MessageIcon::Warning;
    else if (iconKind == QLatin1String("3")) box.icon = MessageIcon::Error;
    else box.icon = MessageIcon::Question;
    const bool confirmation = mode == QLatin1String("2");
    box.buttons = confirmation ? MessageButtons::YesNo : MessageButtons::Ok;
    const MessageAnswer answer = Platform::instance().message(box);
    return confirmation ? answer == MessageAnswer::Yes : answer == MessageAnswer::Ok;
}

}  // namespace axle
