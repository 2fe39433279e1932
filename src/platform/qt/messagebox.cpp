/*
 * Turns a MessageRequest into a QMessageBox and reports which button was pressed. makeMessageBox
 * maps the platform's button and icon enums to Qt's, relabels the buttons for right-to-left
 * requests and widens the box to fit its title. msgBox runs that box modally and maps Qt's result
 * back to MsgAnswer, unless a responder is installed through setMessageResponder, in which case
 * the responder answers instead. The reasonText and leftToRightInMessage wrappers convert between
 * QString and std::string around the systemreason functions.
 */
#include "messagebox.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "platform/systemreason.h"

namespace platform {

namespace {

MessageResponder& responderSlot()
{
    // This single function-local instance is shared by msgBox and setMessageResponder; it stays
    // empty until a responder is set.
    static MessageResponder responder;
    return responder;
}

QMessageBox::StandardButtons standardButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return QMessageBox::Ok;
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // This is reached only for a value outside the enumerators, such as an integer cast to
    // MsgButtons.
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int titleBarWidth(const QString& title)
{
    // Window managers draw titles in a bold face of about the windows' size;
    // the bar's icon and its three buttons take some 150 pixels beside it.
    QFont font = QApplication::font();
    font.setBold(true);
    // A smaller application font is raised to 10 points: a 9-point font becomes 10, while a
    // 12-point font stays 12.
    font.setPointSizeF(std::max(font.pointSizeF(), 10.0));
    // For example, a title 200 pixels wide in that font gives 350.
    return QFontMetrics(font).horizontalAdvance(title) + 150;
}

void makeRoomForTitle(QMessageBox& box)
{
    // A message box sizes itself to its text alone; a spacer across its grid
    // gives it the title's width as well.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    // A box whose layout is not a QGridLayout, or that has no layout, keeps its own width.
    if (!grid)
        return;
    // The zero-height spacer sits in a new row below the existing rows and spans every column, so
    // it adds width but no height; the layout takes ownership of it.
    grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle()), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const MessageRequest& request)
{
    auto made =
        std::make_unique<QMessageBox>(standardIcon(request.icon), request.title, request.text,
                                      standardButtons(request.buttons), parent);
    QMessageBox& box = *made;
    if (request.rightToLeft) {
        box.setLayoutDirection(Qt::RightToLeft);
        // An Arabic message answers with Arabic buttons too.
        const std::pair<QMessageBox::StandardButton, QString> arabic[] = {
            {QMessageBox::Ok, QStringLiteral("موافق")},
            {QMessageBox::Cancel, QStringLiteral("إلغاء")},
            {QMessageBox::Yes, QStringLiteral("نعم")},
            {QMessageBox::No, QStringLiteral("لا")},
            {QMessageBox::Retry, QStringLiteral("إعادة المحاولة")}};
        // button() gives null for standard buttons the box lacks, so only the buttons present are
        // relabelled; a YesNo box changes just Yes and No.
        for (const auto& [which, text] : arabic)
            if (QAbstractButton* button = box.button(which))
                button->setText(text);
    }
    makeRoomForTitle(box);
    return made;
}

MsgAnswer msgBox(QWidget* parent, const MessageRequest& request)
{
    // With a responder installed, no widget is made and `parent` is not used.
    if (responderSlot())
        return responderSlot()(request);
    const std::unique_ptr<QMessageBox> box = makeMessageBox(parent, request);
    switch (box->exec()) {
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Retry:
        return MsgAnswer::Retry;
    // This handles a result that is none of the five buttons. An Ok box answers Ok, an OkCancel
    // box answers Cancel, and every other button set answers Ok.
    default:
        return request.buttons == MsgButtons::Ok         ? MsgAnswer::Ok
               : request.buttons == MsgButtons::OkCancel ? MsgAnswer::Cancel
                                                         : MsgAnswer::Ok;
    }
}

MsgAnswer msgBox(QWidget* parent, const QString& text, const QString& title, bool english,
                 MsgIcon icon, MsgButtons buttons)
{
    MessageRequest request;
    request.text = text;
    request.title = title;
    request.buttons = buttons;
    request.icon = icon;
    // A non-English message is therefore laid out right-to-left and gets the Arabic button labels.
    request.rightToLeft = !english;
    return msgBox(parent, request);
}

QString reasonText(const QString& reason, bool english)
{
    // The text passes through std::string to the other overload, which hands it to systemReason.
    return reasonText(reason.toStdString(), english);
}

QString reasonText(const std::string& reason, bool english)
{
    return QString::fromStdString(systemReason(reason, english));
}

QString leftToRightInMessage(const QString& text, bool english)
{
    return QString::fromStdString(leftToRightInMessage(text.toStdString(), english));
}

MessageResponder setMessageResponder(MessageResponder responder)
{
    // The old responder is moved out before the new one is stored, so that the caller can restore
    // it later by passing it back.
    MessageResponder old = std::move(responderSlot());
    responderSlot() = std::move(responder);
    return old;
}

} // namespace platform
