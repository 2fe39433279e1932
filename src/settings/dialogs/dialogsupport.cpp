/*
 * Helpers shared by the settings dialogs. They build named controls and lay them out in twips,
 * converting to pixels scaled by the primary screen's dpi. They mirror layouts for right-to-left
 * reading and add behaviours Qt lacks, such as unselecting an option button or selecting a box's
 * whole text on focus. Each refuse function checks a box's text before a save: it shows one
 * warning through warn, moves the focus to the offending box and returns true so the caller stops.
 * Every message picks its English or Arabic text and title by the caller's flag.
 */
#include "dialogsupport.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include "platform/qt/messagebox.h"
#include "platform/qt/settingstext.h"

namespace dialogs {

namespace {

// Selects the whole text once the focus has arrived: a mouse click that
// brought the focus would otherwise put the cursor where it landed.
class WholeTextOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    // The text is selected twice: once now, and again through a zero-delay timer after the pending
    // mouse handling, which is what would otherwise leave the cursor where the click landed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // The static cast relies on the filter being installed only through
            // selectWholeTextOnFocus, which takes a QLineEdit.
            auto* box = static_cast<QLineEdit*>(watched);
            box->selectAll();
            // With `box` as the timer's context, Qt drops the call if the box is destroyed before
            // it fires; the focus check leaves alone a box that lost the focus in the meantime.
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus())
                    box->selectAll();
            });
        }
        // Returning false lets the line edit still handle the focus event itself.
        return false;
    }
};

double dpiScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 96 dpi is the base: at 144 logical dpi the scale is 1.5. With no primary screen the scale
    // falls back to 1.
    return screen ? screen->logicalDotsPerInchX() / 96.0 : 1.0;
}

} // namespace

QComboBox* numberList(QWidget* parent, const char* name, int first, int last, bool editable)
{
    auto* list = make<QComboBox>(parent, name);
    list->setEditable(editable);
    // When first is greater than last, the list stays empty.
    for (int i = first; i <= last; ++i)
        list->addItem(QString::number(i));
    return list;
}

int twips(int value)
{
    // The scale is computed once, on the first call, so a later change of screen or dpi does not
    // affect sizes.
    static const double scale = dpiScale();
    // For example, 1440 twips give 96 pixels at 96 dpi and 144 at 144 dpi; 8 twips give 0.53,
    // which lround makes 1.
    return static_cast<int>(std::lround(value / 15.0 * scale));
}

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

void setLeft(QWidget* w, int left)
{
    // Only the left edge is in twips; the top stays in pixels as it already is.
    w->move(twips(left), w->y());
}

void setLeftWidth(QWidget* w, int left, int width)
{
    // The top and height stay in pixels as they are; only the left edge and the width are
    // converted.
    w->setGeometry(twips(left), w->y(), twips(width), w->height());
}

void mirrorChildren(QWidget* container)
{
    // Each child's new left edge is its old distance from the right edge: in a container 400
    // pixels wide, a child at x 20 and 100 wide moves to x 280. This must run after the final
    // geometry is set.
    const int width = container->width();
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Top-level windows parented here keep their own position.
        if (!w || w->isWindow())
            continue;
        w->move(width - w->x() - w->width(), w->y());
        // Only group boxes are entered, each mirrored across its own width; the children of any
        // other kind of container keep their places.
        if (qobject_cast<QGroupBox*>(w))
            mirrorChildren(w);
    }
}

void setRightToLeft(QWidget* w, bool alignRight)
{
    // Without AlignAbsolute a right-to-left widget would swap right for left.
    constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignAbsolute;
    w->setLayoutDirection(Qt::RightToLeft);
    if (!alignRight)
        return;
    // The horizontal bits are cleared first, so the vertical alignment survives and right does not
    // combine with an earlier left.
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setAlignment((label->alignment() & ~Qt::AlignHorizontal_Mask) | kRight);
    else if (auto* box = qobject_cast<QLineEdit*>(w))
        box->setAlignment((box->alignment() & ~Qt::AlignHorizontal_Mask) | kRight);
    // Option buttons and check boxes: the right-to-left direction already puts
    // the button and its caption at the right edge.
}

void selectWholeTextOnFocus(QLineEdit* box)
{
    // The filter is parented to the box, so it is deleted with it. A second call installs a second
    // filter, which only selects again.
    box->installEventFilter(new WholeTextOnFocus(box));
}

void setOption(QRadioButton* option, bool selected)
{
    // When nothing would change, the call does nothing and emits no toggle.
    if (option->isChecked() == selected)
        return;
    if (selected) {
        option->setChecked(true);
        return;
    }
    // Qt keeps an auto-exclusive button checked when asked to uncheck it. Exclusivity is therefore
    // lifted for this one call and then restored, leaving the group with no selection.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

void setListText(QComboBox* list, const QString& text)
{
    if (list->isEditable()) {
        // findText gives -1 for a text that is no entry, and index -1 clears the selection. In an
        // editable list, setEditText must come second, because changing the index rewrites the
        // edit text.
        list->setCurrentIndex(list->findText(text, Qt::MatchExactly));
        list->setEditText(text);
        return;
    }
    list->setCurrentIndex(list->findText(text, Qt::MatchExactly));
}

double boxNumber(const QString& text)
{
    // Texts beyond the range of a double read as 0 here, which is why the dialogs call
    // refuseOverflow before using this.
    return settings::lenientNumber(text.toStdString());
}

QString numberText(double value)
{
    return QString::fromStdString(settings::formatNumber(value));
}

QString fieldText(const settings::SettingsField& field)
{
    using Kind = settings::SettingsField::Kind;
    switch (field.kind()) {
    case Kind::Empty:
        return {};
    case Kind::Number:
        return numberText(field.asNumber());
    case Kind::Truth:
        // Truth values show as the words "True" and "False", not as numbers.
        return field.asTruth() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Text:
    // Unreadable fields fall through with texts and are shown by way of asText.
    case Kind::Unreadable:
        break;
    }
    return platform::settingsText(field.asText());
}

void warn(QWidget* parent, bool english, const QString& englishText, const QString& englishTitle,
          const QString& arabicText, const QString& arabicTitle)
{
    platform::msgBox(parent, english ? englishText : arabicText,
                     english ? englishTitle : arabicTitle, english, platform::MsgIcon::Warning);
}

bool askYesNo(QWidget* parent, bool english, const QString& englishText,
              const QString& englishTitle, const QString& arabicText, const QString& arabicTitle)
{
    // Only a Yes answer gives true; any other answer counts as No.
    return platform::msgBox(parent, english ? englishText : arabicText,
                            english ? englishTitle : arabicTitle, english,
                            platform::MsgIcon::Warning,
                            platform::MsgButtons::YesNo) == platform::MsgAnswer::Yes;
}

void reportSaveFailure(QWidget* parent, bool english, const QString& file,
                       const std::string& reason)
{
    const QString why = platform::reasonText(reason, english);
    platform::msgBox(parent,
                     english ? QStringLiteral("The settings could not be saved in %1: %2\n"
                                              "Nothing was changed.")
                                   .arg(file, why)
                             : QStringLiteral("تعذر حفظ الإعدادات في الملف %1: %2\n"
                                              "لم يتم تغيير شيء")
                                   .arg(platform::leftToRightInMessage(file, false), why),
                     english ? QStringLiteral("Save Error") : QStringLiteral("خطأ"), english,
                     platform::MsgIcon::Critical);
}

void reportReadFailure(QWidget* parent, bool english, const QString& file, const QString& why)
{
    // The reason brings its own line break only when there is one, so an empty reason leaves no
    // blank line between the two sentences.
    const QString because = why.isEmpty() ? QString() : why + QChar('\n');
    platform::msgBox(parent,
                     english
                         ? QStringLiteral("The file %1 can not be read.\n%2Nothing was changed.")
                               .arg(file, because)
                         : QStringLiteral("تعذرت قراءة الملف %1.\n%2لم يتم تغيير شيء")
                               .arg(platform::leftToRightInMessage(file, false), because),
                     english ? QStringLiteral("File Error") : QStringLiteral("خطأ"), english,
                     platform::MsgIcon::Critical);
}

bool refuseOverflow(QWidget* parent, bool english, const QString& boxText, QWidget* box,
                    const QString& englishText, const QString& englishTitle,
                    const QString& arabicText, const QString& arabicTitle, QWidget* elsewhere)
{
    // The same raw text the lenient parse will read is checked here, so only texts it would turn
    // into 0 are refused.
    if (!settings::lenientNumberOverflows(boxText.toStdString()))
        return false;
    warn(parent, english, englishText, englishTitle, arabicText, arabicTitle);
    // A disabled box cannot take the focus: it goes to the control that
    // enables it, so the user is one step from mending the number.
    QWidget* target = box->isEnabled() || !elsewhere ? box : elsewhere;
    target->setFocus();
    return true;
}

namespace {

// Whether `c` forces a line break (CR, LF, VT, FF, NEL, LS, PS): a pasted
// text may bring any of them, and a box shows each as a blank.
bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\r':
    case u'\n':
    case 0x0B:
    case 0x0C:
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

bool isBlank(QChar c)
{
    // Only space, tab and the line breaks count as blanks; other Unicode spaces count as
    // characters that are no blanks.
    return c == u' ' || c == u'\t' || isLineBreak(c);
}

// Whether `text` holds a line end where `where` says. The lenient parse
// drops CR and LF, joining the digits around one, so inside a text those
// count only between two characters that are no blanks. It stops at the
// other breaks, so one of those counts before anything that is no blank,
// which it would cut off ("20", LS, "28" read as 20) or keep from being read
// at all (LS, "28" read as 0).
bool holdsLineEnd(const QString& text, LineEnds where)
{
    // Traces: "1", LF, "2" sets joins at the LF, and the "2" returns true. "12", LF sets joins but
    // nothing follows, so the result is false. LS, "28" sets cuts, and the "2" returns true.
    if (where == LineEnds::Anywhere)
        return std::any_of(text.begin(), text.end(), isLineBreak);
    bool afterNoBlank = false, joins = false, cuts = false;
    for (const QChar c : text) {
        if (!isBlank(c)) {
            if (joins || cuts)
                return true;
            afterNoBlank = true;
        } else if (c == u'\r' || c == u'\n') {
            // A CR or LF before any character that is no blank never counts, so a leading line end
            // is accepted.
            joins = joins || afterNoBlank;
        } else if (isLineBreak(c)) {
            cuts = true;
        }
    }
    return false;
}

} // namespace

bool refuseLineEnd(QWidget* parent, bool english, QLineEdit* box, LineEnds where,
                   const char* englishName, const char* arabicName, const QString& englishTitle,
                   const QString& arabicTitle, QWidget* elsewhere)
{
    // The line edit's current text is checked, with no copy kept.
    return refuseLineEnd(parent, english, box, box->text(), where, englishName, arabicName,
                         englishTitle, arabicTitle, elsewhere);
}

bool refuseLineEnd(QWidget* parent, bool english, QWidget* box, const QString& text, LineEnds where,
                   const char* englishName, const char* arabicName, const QString& englishTitle,
                   const QString& arabicTitle, QWidget* elsewhere)
{
    if (!holdsLineEnd(text, where))
        return false;
    warn(
        parent, english,
        QStringLiteral("The box of %1 can not hold a line break!").arg(QLatin1String(englishName)),
        englishTitle,
        QStringLiteral("خانة %1 لا يمكن أن تحتوي على فاصل أسطر").arg(QString::fromUtf8(arabicName)),
        arabicTitle);
    QWidget* target = box->isEnabled() || !elsewhere ? box : elsewhere;
    target->setFocus();
    return true;
}

// Every box here is checked with LineEnds::Inside, and the focus goes to the refused box itself,
// enabled or not.
bool refuseLineEndInBox(QWidget* parent, bool english, std::initializer_list<NamedBox> boxes,
                        const QString& englishTitle, const QString& arabicTitle)
{
    // The boxes are checked in the order given, and only the first one refused is reported.
    for (const NamedBox& b : boxes) {
        // The lenient parse drops a line end or stops at one (holdsLineEnd).
        if (!holdsLineEnd(b.text, LineEnds::Inside))
            continue;
        warn(parent, english,
             QStringLiteral("The %1 box can not hold a line break.").arg(QLatin1String(b.english)),
             englishTitle,
             QStringLiteral("خانة %1 لا يمكن أن تحتوي على فاصل أسطر")
                 .arg(QString::fromUtf8(b.arabic)),
             arabicTitle);
        b.box->setFocus();
        return true;
    }
    return false;
}

bool refuseOverflowingBox(QWidget* parent, bool english, std::initializer_list<NamedBox> boxes,
                          const QString& englishTitle, const QString& arabicTitle)
{
    // Both checks run box by box: a line end in a later box is reported only after every earlier
    // box has passed both checks.
    for (const NamedBox& b : boxes) {
        if (refuseLineEndInBox(parent, english, {b}, englishTitle, arabicTitle))
            return true;
        if (refuseOverflow(
                parent, english, b.text, b.box,
                QStringLiteral("The number in the %1 box is too large.")
                    .arg(QLatin1String(b.english)),
                englishTitle,
                QStringLiteral("الرقم في خانة %1 كبير جدا").arg(QString::fromUtf8(b.arabic)),
                arabicTitle))
            return true;
    }
    return false;
}

// The sense is the reverse of the refuse functions: true means the text is accepted and nothing
// was shown.
bool acceptSettingsText(QWidget* parent, bool english, QLineEdit* box, const char* englishName,
                        const char* arabicName, const QString& englishTitle,
                        const QString& arabicTitle)
{
    // A line end (pasted with the text) would split a settings line in two.
    if (refuseLineEnd(parent, english, box, LineEnds::Anywhere, englishName, arabicName,
                      englishTitle, arabicTitle))
        return false;
    // The double quote is checked only after line ends, so a text holding both is refused for the
    // line end first.
    if (!box->text().contains(QChar('"')))
        return true;
    warn(parent, english,
         QStringLiteral("The box of %1 can not hold a double quote (\")!")
             .arg(QLatin1String(englishName)),
         englishTitle,
         QStringLiteral("خانة %1 لا يمكن أن تحتوي على علامة التنصيص (\")")
             .arg(QString::fromUtf8(arabicName)),
         arabicTitle);
    box->setFocus();
    return false;
}

} // namespace dialogs
