/*
 * A modal dialog that picks the date the calculations use: one day, a period between two dates, or
 * the system date. The constructor builds every widget at a fixed twip position. Form_Load then
 * reads the language and the saved DateSelection, fills the boxes and enables the rows of the
 * saved mode. Each radio button's toggle enables only its own rows. cmdok_Click checks all nine
 * boxes, the whole-number parts and years of the chosen mode, and the order of a period's two
 * dates before it writes the selection and emits saved.
 */
#include "frmdate.h"

#include <cmath>
#include <limits>

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogsupport.h"
#include "engine/computableyears.h"
#include "engine/dateserial.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/textroom.h"
#include "settings/records.h"

using namespace dialogs;

namespace dialogs {

namespace {

// Rounds to the nearest whole number and keeps it only inside the range of short, commonly -32768
// to 32767. For example, 2002.4 gives 2002, while 40000 gives nullopt.
std::optional<long long> toInt16(double value)
{
    // With the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4.
    const double n = std::nearbyint(value); // the default rounding: half to even
    // The negated test also refuses NaN, for which both comparisons are false, and either
    // infinity.
    if (!(n >= std::numeric_limits<short>::min() && n <= std::numeric_limits<short>::max()))
        return std::nullopt;
    return static_cast<long long>(n);
}

} // namespace

// Gives the engine's day number for a date after each part is rounded and range-checked by
// toInt16. Any part outside short's range yields nullopt, which cmdok_Click treats as a refused
// period. Out-of-range months or days such as 13 or 0 pass through unchanged.
std::optional<long long> rolledDayNumber(double year, double month, double day)
{
    const auto y = toInt16(year), m = toInt16(month), d = toInt16(day);
    if (!y || !m || !d)
        return std::nullopt;
    // The parts are whole already; the rollover (month 13, day 0, ...) is the
    // engine's.
    return dateSerial(static_cast<double>(*y), static_cast<double>(*m), static_cast<double>(*d));
}

} // namespace dialogs

namespace {

// Builds a list of 1 to last through numberList. It then clears the current item and the edit
// text, so the list shows nothing until Form_Load sets a saved value.
QComboBox* numberCombo(QWidget* parent, const char* name, int last)
{
    QComboBox* combo = numberList(parent, name, 1, last, true);
    combo->setCurrentIndex(-1);
    combo->setEditText({});
    return combo;
}

} // namespace

// The controls must exist before Form_Load fills them from the settings and, in Arabic, renames
// and moves them.
frmdate::frmdate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmdate"));
    setModal(true);
    createControls();
    Form_Load();
}

// The three radio buttons share the parent fradate, so Qt's auto-exclusive behaviour lets only one
// of them be checked at a time.
void frmdate::createControls()
{
    setWindowTitle(QStringLiteral("Date"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(twips(6600), twips(4080));

    fradate = make<QGroupBox>(this, "fradate", QStringLiteral("Date Settings"));
    place(fradate, 120, 120, 6360, 2640);
    optday =
        make<QRadioButton>(fradate, "optday", QStringLiteral("Do calculations for one day only:"));
    place(optday, 240, 300, 3600, 255);
    lbloyear = make<QLabel>(fradate, "lbloyear", QStringLiteral("Year:"));
    place(lbloyear, 600, 690, 480, 255);
    txtoyear = make<QLineEdit>(fradate, "txtoyear", QStringLiteral("2002"));
    place(txtoyear, 1080, 660, 480, 285);
    lblomonth = make<QLabel>(fradate, "lblomonth", QStringLiteral("Month:"));
    place(lblomonth, 1800, 690, 540, 255);
    cboomonth = numberCombo(fradate, "cboomonth", 12);
    place(cboomonth, 2340, 660, 600, 315);
    lbloday = make<QLabel>(fradate, "lbloday", QStringLiteral("Day:"));
    place(lbloday, 3180, 690, 480, 255);
    cbooday = numberCombo(fradate, "cbooday", 31);
    place(cbooday, 3660, 660, 600, 315);

    optper = make<QRadioButton>(fradate, "optper",
                                QStringLiteral("Do calculations for a period of time:"));
    place(optper, 240, 1080, 3600, 255);
    // Builds one row of the period section at the given top, in twips. Each label sits 30 twips
    // below the top of its box or list. Widgets are written back through the reference parameters,
    // so the From and To rows fill their own members from one body.
    const auto periodRow = [this](int top, QLabel*& title, const char* titleName,
                                  const QString& titleText, QLabel*& yearLabel,
                                  const char* yearLabelName, QLineEdit*& year, const char* yearName,
                                  QLabel*& monthLabel, const char* monthLabelName,
                                  QComboBox*& month, const char* monthName, QLabel*& dayLabel,
                                  const char* dayLabelName, QComboBox*& day, const char* dayName) {
        title = make<QLabel>(fradate, titleName, titleText);
        place(title, 240, top + 30, 600, 255);
        yearLabel = make<QLabel>(fradate, yearLabelName, QStringLiteral("Year:"));
        place(yearLabel, 840, top + 30, 600, 255);
        year = make<QLineEdit>(fradate, yearName, QStringLiteral("2002"));
        place(year, 1440, top, 720, 285);
        monthLabel = make<QLabel>(fradate, monthLabelName, QStringLiteral("Month:"));
        place(monthLabel, 2280, top + 30, 600, 255);
        month = numberCombo(fradate, monthName, 12);
        place(month, 2880, top, 840, 315);
        dayLabel = make<QLabel>(fradate, dayLabelName, QStringLiteral("Day:"));
        place(dayLabel, 3840, top + 30, 480, 255);
        day = numberCombo(fradate, dayName, 31);
        place(day, 4320, top, 840, 315);
    };
    // The From row sits at 1440 and the To row at 1800, 360 twips lower, with the same left edges.
    periodRow(1440, lblf, "lblf", QStringLiteral("From:"), lblfyear, "lblfyear", txtfyear,
              "txtfyear", lblfmonth, "lblfmonth", cbofmonth, "cbofmonth", lblfday, "lblfday",
              cbofday, "cbofday");
    periodRow(1800, lblt, "lblt", QStringLiteral("To:"), lbltyear, "lbltyear", txttyear, "txttyear",
              lbltmonth, "lbltmonth", cbotmonth, "cbotmonth", lbltday, "lbltday", cbotday,
              "cbotday");
    optsystem =
        make<QRadioButton>(fradate, "optsystem", QStringLiteral("Use the date of your system"));
    place(optsystem, 240, 2220, 3600, 255);
    // Checking the system option here means a mode is already checked when Form_Load runs; if the
    // saved selection sets no mode flag, this one stays.
    optsystem->setChecked(true);

    Label1 = make<QLabel>(this, "Label1");
    place(Label1, 120, 2820, 120, 255);
    lindate = make<QFrame>(this, "lindate");
    lindate->setFrameShape(QFrame::HLine);
    place(lindate, 120, 2820, 6360, 30);
    lblthis = make<QLabel>(this, "lblthis",
                           QStringLiteral("The date in this menu is used to calculate prayer "
                                          "times, Moon times and Qibleh times. "));
    lblthis->setWordWrap(true);
    place(lblthis, 240, 2910, 6120, 450);
    lindate2 = make<QFrame>(this, "lindate2");
    lindate2->setFrameShape(QFrame::HLine);
    place(lindate2, 120, 3420, 6360, 30);

    cmdok = make<QPushButton>(this, "cmdok", QStringLiteral("&Ok"));
    place(cmdok, 960, 3540, 1215, 375);
    cmdcan = make<QPushButton>(this, "cmdcan", QStringLiteral("&Cancel"));
    place(cmdcan, 4560, 3540, 1215, 375);
    cmdok->setAutoDefault(false);
    cmdcan->setAutoDefault(false);

    // Only the three year fields are line edits; the month and day lists are left out.
    for (QLineEdit* box : {txtfyear, txttyear, txtoyear})
        selectWholeTextOnFocus(box);

    // toggled fires on both the button being turned off and the one being turned on; acting only
    // on the "on" signal runs one handler per switch.
    connect(optday, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optday_Click();
    });
    connect(optper, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optper_Click();
    });
    connect(optsystem, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optsystem_Click();
    });
    connect(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(cmdcan, &QPushButton::clicked, this, [this] { cmdcan_Click(); });
}

// Reads the English flag first, because switchToArabic and every later message depend on it. Saved
// boxes are filled only when one of the three mode flags is set. Otherwise the defaults from
// createControls remain: the year 2002, empty lists, and the system option checked.
void frmdate::Form_Load()
{
    english_ = settings::readPreferences().eng;
    const settings::DateSelection d = settings::readDateSelection();

    // When more than one flag is set, period wins over one day, and one day wins over the system
    // date.
    QRadioButton* mode = d.period ? optper : d.oneday ? optday : d.sysdate ? optsystem : nullptr;
    if (mode) {
        setOption(mode, true);
        txtfyear->setText(numberText(d.fyear));
        setListText(cbofmonth, numberText(d.fmonth));
        setListText(cbofday, numberText(d.fday));
        txttyear->setText(numberText(d.tyear));
        setListText(cbotmonth, numberText(d.tmonth));
        setListText(cbotday, numberText(d.tday));
        txtoyear->setText(numberText(d.oyear));
        setListText(cboomonth, numberText(d.omonth));
        setListText(cbooday, numberText(d.oday));
    }
    // The explicit call sets which rows are enabled. optday_Click and optper_Click act only when
    // their own button is checked.
    if (d.oneday)
        optday_Click();
    else if (d.period)
        optper_Click();
    else if (d.sysdate)
        optsystem_Click();

    // makeRoomForTexts is called last, once every caption is in the chosen language.
    if (!english_)
        switchToArabic();
    platform::makeRoomForTexts(this, english_);
}

// Replaces every caption with Arabic text and turns the window and the group box right to left.
// The radio buttons turn right to left as well. Every row is then moved to fixed left edges that
// reverse its order: the year goes to the right and the day to the left.
void frmdate::switchToArabic()
{
    setWindowTitle(QStringLiteral("التاريخ"));
    fradate->setTitle(QStringLiteral("تحديد التاريخ"));
    optday->setText(QStringLiteral("إجراء الحسابات ليوم واحد فقط"));
    optper->setText(QStringLiteral("إجراء الحسابات لفترة من الزمن"));
    optsystem->setText(QStringLiteral("اعتمد تاريخ الجهاز"));
    for (QLabel* l : {lbloyear, lblfyear, lbltyear})
        l->setText(QStringLiteral("السنة"));
    for (QLabel* l : {lblomonth, lblfmonth, lbltmonth})
        l->setText(QStringLiteral("الشهر"));
    for (QLabel* l : {lbloday, lblfday, lbltday})
        l->setText(QStringLiteral("اليوم"));
    lblf->setText(QStringLiteral("من"));
    lblt->setText(QStringLiteral("إلى"));
    cmdok->setText(QStringLiteral("&موافق"));
    cmdcan->setText(QStringLiteral("&خروج"));
    lblthis->setText(QStringLiteral("التاريخ في هذه القائمة يستخدم لحساب مواقيت الصلاة و مواعيد "
                                    "القمر و مواقيت القبلة"));

    setLayoutDirection(Qt::RightToLeft);
    fradate->setLayoutDirection(Qt::RightToLeft);
    // Only the window, the frame and the options turn; the labels, boxes and
    // lists keep the direction they were designed with.
    for (QWidget* w : std::initializer_list<QWidget*>{
             lbloyear, txtoyear, lblomonth, cboomonth, lbloday, cbooday, lblf,
             lblfyear, txtfyear, lblfmonth, cbofmonth, lblfday, cbofday, lblt,
             lbltyear, txttyear, lbltmonth, cbotmonth, lbltday, cbotday, lblthis})
        w->setLayoutDirection(Qt::LeftToRight);
    for (QRadioButton* o : {optday, optper, optsystem}) {
        setRightToLeft(o, true);
        setLeftWidth(o, 3300, 2800);
    }
    // In the one-day row, the year label moves to 5640 and its box to 5160. Since 5160 plus the
    // box's 480 width is 5640, the box ends where the label begins.
    setLeft(lbloyear, 5640);
    setLeft(txtoyear, 5160);
    setLeft(lblomonth, 3600);
    setLeft(cboomonth, 3000);
    setLeft(lbloday, 1560);
    setLeft(cbooday, 950);
    setLeft(lblf, 5520);
    setLeft(lblt, 5520);
    for (QLabel* l : {lblfyear, lbltyear})
        setLeft(l, 4920);
    for (QLineEdit* box : {txtfyear, txttyear})
        setLeft(box, 4080);
    for (QLabel* l : {lblfmonth, lbltmonth})
        setLeft(l, 3120);
    for (QComboBox* c : {cbofmonth, cbotmonth})
        setLeft(c, 2040);
    for (QLabel* l : {lblfday, lbltday})
        setLeft(l, 1320);
    for (QComboBox* c : {cbofday, cbotday})
        setLeft(c, 240);
    // OK and Cancel trade places: OK takes Cancel's left edge of 4560, and Cancel takes OK's 960.
    setLeft(cmdok, 4560);
    setLeft(cmdcan, 960);
}

// Labels are enabled and disabled along with their boxes. Passing false for both, as the
// system-date mode does, disables both sections.
void frmdate::enableGroups(bool oneDay, bool period)
{
    for (QWidget* w : std::initializer_list<QWidget*>{lbloyear, txtoyear, lblomonth, cboomonth,
                                                      lbloday, cbooday})
        w->setEnabled(oneDay);
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblf, lblfyear, txtfyear, lblfmonth, cbofmonth, lblfday, cbofday, lblt, lbltyear,
             txttyear, lbltmonth, cbotmonth, lbltday, cbotday})
        w->setEnabled(period);
}

void frmdate::optday_Click()
{
    if (optday->isChecked())
        enableGroups(true, false);
}

void frmdate::optper_Click()
{
    if (optper->isChecked())
        enableGroups(false, true);
}

// Unlike the other two handlers, this one does not check its button. Its callers only invoke it
// when the system option is on.
void frmdate::optsystem_Click()
{
    enableGroups(false, false);
}

// The checks run in a fixed order: line ends and overflow in all nine boxes, then whole numbers
// and years in the chosen mode, then the order of a period's dates, then the write. Each refusal
// warns, focuses a box and returns, leaving the dialog open and nothing saved.
void frmdate::cmdok_Click()
{
    // Every box is saved, the disabled ones too, so a line end inside a
    // number (which the lenient parse drops, joining the digits around it)
    // or a number beyond the range (stored as 0) in any of them is refused
    // under its own name.
    const struct {
        QWidget* box;
        QString text;
        QRadioButton* mode; // uses the box, and takes the focus while it is disabled
        const char* english;
        const char* arabic;
        const char* name; // what the box holds, as its refusals name it
        const char* arabicName;
    } numberBoxes[] = {
        {txtoyear, txtoyear->text(), optday, "The year of the one-day date is too large a number!",
         "السنة في تاريخ اليوم الواحد رقم كبير جدا", "the year of the one-day date",
         "السنة في تاريخ اليوم الواحد"},
        {cboomonth, cboomonth->currentText(), optday,
         "The month of the one-day date is too large a number!",
         "الشهر في تاريخ اليوم الواحد رقم كبير جدا", "the month of the one-day date",
         "الشهر في تاريخ اليوم الواحد"},
        {cbooday, cbooday->currentText(), optday,
         "The day of the one-day date is too large a number!",
         "اليوم في تاريخ اليوم الواحد رقم كبير جدا", "the day of the one-day date",
         "اليوم في تاريخ اليوم الواحد"},
        {txtfyear, txtfyear->text(), optper,
         "The year of the beginning date is too large a number!",
         "السنة في التاريخ الأول رقم كبير جدا", "the year of the beginning date",
         "السنة في التاريخ الأول"},
        {cbofmonth, cbofmonth->currentText(), optper,
         "The month of the beginning date is too large a number!",
         "الشهر في التاريخ الأول رقم كبير جدا", "the month of the beginning date",
         "الشهر في التاريخ الأول"},
        {cbofday, cbofday->currentText(), optper,
         "The day of the beginning date is too large a number!",
         "اليوم في التاريخ الأول رقم كبير جدا", "the day of the beginning date",
         "اليوم في التاريخ الأول"},
        {txttyear, txttyear->text(), optper, "The year of the end date is too large a number!",
         "السنة في التاريخ الثاني رقم كبير جدا", "the year of the end date",
         "السنة في التاريخ الثاني"},
        {cbotmonth, cbotmonth->currentText(), optper,
         "The month of the end date is too large a number!", "الشهر في التاريخ الثاني رقم كبير جدا",
         "the month of the end date", "الشهر في التاريخ الثاني"},
        {cbotday, cbotday->currentText(), optper, "The day of the end date is too large a number!",
         "اليوم في التاريخ الثاني رقم كبير جدا", "the day of the end date",
         "اليوم في التاريخ الثاني"},
    };
    // Each text is captured once when the table is built, so both checks and the later parses see
    // the same string. The first failing box is reported, in the table order: the one-day date,
    // the beginning date, then the end date.
    for (const auto& b : numberBoxes)
        if (refuseLineEnd(this, english_, b.box, b.text, LineEnds::Inside, b.name, b.arabicName,
                          QStringLiteral("Date Error"), QStringLiteral("خطأ"), b.mode) ||
            refuseOverflow(this, english_, b.text, b.box, QString::fromUtf8(b.english),
                           QStringLiteral("Date Error"), QString::fromUtf8(b.arabic),
                           QStringLiteral("خطأ"), b.mode))
            return;

    // All nine values are parsed whatever the mode, because every one of them is saved below.
    const double fy = boxNumber(txtfyear->text()), fm = boxNumber(cbofmonth->currentText()),
                 fd = boxNumber(cbofday->currentText());
    const double ty = boxNumber(txttyear->text()), tm = boxNumber(cbotmonth->currentText()),
                 td = boxNumber(cbotday->currentText());
    const double oy = boxNumber(txtoyear->text()), om = boxNumber(cboomonth->currentText()),
                 od = boxNumber(cbooday->currentText());

    // Every report refuses a date with a part that is no whole number, and
    // sends the user back here: the boxes of the chosen mode refuse it first.
    for (const auto& b : numberBoxes) {
        // floor equals the value only for whole numbers. For example, a month of 5.5 floors to 5
        // and is refused, and the message shows 5.5. Boxes of the unchosen modes are skipped, so
        // the system-date mode refuses nothing here.
        const double value = boxNumber(b.text);
        if (!b.mode->isChecked() || std::floor(value) == value)
            continue;
        const QString shown = numberText(value);
        QString what = QLatin1String(b.name);
        // Capitalises the name so it can start the sentence: "the day of the end date" becomes
        // "The day of the end date".
        what[0] = what[0].toUpper();
        warn(
            this, english_, QStringLiteral("%1, %2, is not a whole number!").arg(what, shown),
            QStringLiteral("Date Error"),
            QStringLiteral("قيمة %1، %2، ليست عدداً صحيحاً")
                .arg(QString::fromUtf8(b.arabicName), platform::leftToRightInMessage(shown, false)),
            QStringLiteral("خطأ"));
        b.box->setFocus();
        return;
    }

    // The years the engine computes, for the boxes the chosen mode uses; a
    // date near their ends may still be refused by the report, once the zone
    // takes its instant out of them.
    const QString firstYear = QString::number(kFirstComputableYear, 'f', 0);
    const QString lastYear = QString::number(kLastComputableYear, 'f', 0);
    // Each year box is marked as used only in its own mode. The one-day year is checked only for
    // one day, and the two period years only for a period.
    const struct {
        bool used;
        QLineEdit* box;
        double year;
        const char* english;
        const char* arabic;
    } yearBoxes[] = {
        {optday->isChecked(), txtoyear, oy, "The year of the one-day date must be from %1 to %2!",
         "السنة في تاريخ اليوم الواحد يجب أن تكون من %1 إلى %2"},
        {optper->isChecked(), txtfyear, fy, "The year of the beginning date must be from %1 to %2!",
         "السنة في التاريخ الأول يجب أن تكون من %1 إلى %2"},
        {optper->isChecked(), txttyear, ty, "The year of the end date must be from %1 to %2!",
         "السنة في التاريخ الثاني يجب أن تكون من %1 إلى %2"},
    };
    for (const auto& b : yearBoxes) {
        if (!b.used || yearComputable(b.year))
            continue;
        warn(this, english_, QString::fromUtf8(b.english).arg(firstYear, lastYear),
             QStringLiteral("Date Error"),
             QString::fromUtf8(b.arabic).arg(platform::leftToRightInMessage(firstYear, false),
                                             platform::leftToRightInMessage(lastYear, false)),
             QStringLiteral("خطأ"));
        b.box->setFocus();
        return;
    }

    // year1 to day2 carry the range the calculations cover. In one-day mode both ends are the one
    // date; for example, 2002/5/10 gives year1 = year2 = 2002. In the other two modes they come
    // from the From and To rows.
    settings::DateSelection d;
    d.oneday = optday->isChecked();
    d.period = optper->isChecked();
    d.sysdate = optsystem->isChecked();
    if (d.oneday) {
        d.year1 = d.year2 = oy;
        d.month1 = d.month2 = om;
        d.day1 = d.day2 = od;
    } else {
        d.year1 = fy, d.month1 = fm, d.day1 = fd;
        d.year2 = ty, d.month2 = tm, d.day2 = td;
    }
    // Day numbers are compared so that rolled-over parts count as the dates they become. Equal
    // dates pass, and only an end before the beginning is refused. For example, 2002/3/2 to
    // 2002/3/1 is refused, while 2002/3/1 to 2002/3/1 is accepted.
    if (d.period) {
        // A date that cannot be formed counts as a refused period.
        const auto first = rolledDayNumber(fy, fm, fd);
        const auto last = rolledDayNumber(ty, tm, td);
        if (!first || !last || *last < *first) {
            warn(this, english_, QStringLiteral("The end date must be AFTER the beginning date!"),
                 QStringLiteral("Date Error"),
                 QStringLiteral("التاريخ الثاني يجب أن يكون بعد التاريخ الأول"),
                 QStringLiteral("خطأ"));
            // The focus goes to the beginning year even when the end date is the one that is out
            // of order.
            txtfyear->setFocus();
            return;
        }
    }
    // All three rows are stored whatever the mode, so the next Form_Load shows every box as it was
    // left.
    d.fyear = fy, d.fmonth = fm, d.fday = fd;
    d.tyear = ty, d.tmonth = tm, d.tday = td;
    d.oyear = oy, d.omonth = om, d.oday = od;

    // If the write fails, the failure is reported against date.zvd, and the dialog stays open
    // without emitting saved.
    const settings::SaveResult result = settings::writeDateSelection(d);
    if (!result) {
        reportSaveFailure(this, english_, QStringLiteral("date.zvd"), result.error);
        return;
    }
    // saved is emitted only after a successful write, and before accept closes the dialog.
    emit saved();
    accept();
}

// Closes the dialog without writing anything or emitting saved.
void frmdate::cmdcan_Click()
{
    reject();
}
