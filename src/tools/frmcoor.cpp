/*
 * Runs the Sun and Moon ephemeris window. createControls builds every control at its English
 * place. Form_Load then reads the language preference, switches captions and left edges to Arabic
 * when needed, fills the two lists in the chosen language and shows coor.zvd through putSettings;
 * the lists must be filled first, since setListIndex checks their item count. Close and Calculate
 * both refuse an overflowing box, read the controls back with settingsFromControls and write
 * coor.zvd. Calculate then starts a LongComputation and gives runEphemeris a WindowRunHost, which
 * routes progress, Cancel, the messages and the finished report to the windows.
 */
#include "frmcoor.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/messagebox.h"
#include "platform/qt/textroom.h"
#include "platform/qt/textviewer.h"
#include "settings/dialogs/dialogsupport.h"
#include "settings/records.h"
#include "settings/settingsline.h"
#include "sharedwindows/frmwait.h"

using namespace dialogs;

namespace {

// The width of the input frame, in twips: the English layout mirrors the
// Arabic positions within it.
constexpr int kFrameWidth = 8300;

// Where a control of the date rows, the increment row and the buttons stands
// in English and in Arabic, left edge and width. The Arabic lefts are fixed;
// the English places give the English captions the room they need.
struct RowPlace {
    // All four values are in twips. createControls places each control at the English pair, and
    // switchToArabic later moves it to the Arabic pair while keeping its top.
    int englishLeft, englishWidth, arabicLeft, arabicWidth;
};

// In English each box starts where its label ends and the next label follows 100 twips later: the
// year label ends at 120 + 500 = 620, the year box ends at 620 + 700 = 1320, and the month label
// starts at 1420.
constexpr RowPlace kYearLabel{120, 500, 7550, 700}, kYearBox{620, 700, 6750, 750};
constexpr RowPlace kMonthLabel{1420, 700, 6200, 550}, kMonthBox{2120, 600, 5250, 900};
constexpr RowPlace kDayLabel{2820, 450, 4800, 450}, kDayBox{3270, 600, 4000, 750};
constexpr RowPlace kHourLabel{3970, 550, 3400, 600}, kHourBox{4520, 600, 2750, 600};
constexpr RowPlace kMinuteLabel{5220, 750, 2150, 600}, kMinuteBox{5970, 600, 1450, 650};
constexpr RowPlace kSecondLabel{6670, 830, 950, 500}, kSecondBox{7500, 600, 250, 650};
// Increment row in English, left to right: label 120 to 1320, box 1400 to 2100, unit list 2300 to
// 3600. In Arabic the order reverses: label 7000 to 8200, box 6200 to 6900, list 4700 to 6000.
constexpr RowPlace kIncLabel{120, 1200, 7000, 1200}, kIncBox{1400, 700, 6200, 700},
    kUnitList{2300, 1300, 4700, 1300};
// The summer box shares the increment row's top and ends 200 twips after the unit list in English
// (3800 after 3600); in Arabic it spans 2000 to 4500, left of the unit list.
constexpr RowPlace kSummerBox{3800, 2500, 2000, 2500};
// The two buttons swap sides between layouts: Calculate is on the left in English (2140) and on
// the right in Arabic (4560).
constexpr RowPlace kCalcButton{2140, 1600, 4560, 1600}, kCloseButton{4540, 1600, 2160, 1600};

// The height of every date, increment and list control. The captions above the date rows sit 330
// twips higher, so a 280-twip caption ends 50 twips above its row.
constexpr int kRowHeight = 315;
constexpr int kStartTop = 1560, kEndTop = 2300, kIncTop = 2860, kButtonTop = 3420;

// The fixed Arabic widths were made for a narrower face than the one
// installed here: a caption that would be cut shrinks its font instead.
void fitText(QLabel* label)
{
    // Shrinks the font by half a point at a time while the text is wider than the label. The loop
    // stops once the size is 6 points, so a caption still too wide at that size stays cut.
    QFont f = label->font();
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(label->text()) > label->width())
        f.setPointSizeF(f.pointSizeF() - 0.5);
    label->setFont(f);
}

// Gives the widget its object name and returns it, so a control can be created, named and stored
// in one expression.
template <class T> T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A list index read from coor.zvd: an index outside the list shows nothing
// selected rather than stopping the program over a hand-edited file.
void setListIndex(QComboBox* box, int index)
{
    // An index of -1 leaves the combo box with no current item. Example: a unit of 4 with four
    // items in the list is shown as nothing selected rather than being rejected.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

// What a run needs of the windows: the progress window of the one long
// computation, the message boxes and the viewer.
class WindowRunHost : public ephemeris::RunHost {
public:
    // Keeps a reference to the LongComputation, so the host must not outlive it; cmdcalc_Click
    // makes both on its stack around the single runEphemeris call.
    WindowRunHost(LongComputation& run, QWidget* window) : run_(run), window_(window) {}

    // Progress goes straight to the long computation, which draws the bar and label for that
    // percentage.
    void progress(double p) override { run_.stepStarts(p); }
    bool handOverCancelled() override { return run_.handOverCancelled(); }
    void dateError(bool english) override
    {
        // The progress window is hidden only when it is loaded, so that the warning is not shown
        // behind it.
        if (frmwait::isLoaded())
            frmwait::form().hide();
        warn(window_, english, QStringLiteral("The end date must be AFTER the beginning date!"),
             QStringLiteral("Date Error"),
             QStringLiteral("تاريخ النهاية يجب أن يكون بعد التاريخ البداية"),
             QStringLiteral("خطأ"));
    }
    void farDates(const std::string& text, bool english) override
    {
        if (frmwait::isLoaded())
            frmwait::form().hide();
        // The refusal text is already in the interface language, so the same string serves as both
        // the English and the Arabic text. Only the title depends on english.
        const QString shown = QString::fromStdString(text);
        warn(window_, english, shown, QStringLiteral("Date Error"), shown, QStringLiteral("خطأ"));
    }
    void writeFailed(const std::string& error, bool english) override
    {
        // The reason from the writer is turned into interface-language text, and the report's name
        // is included in both languages.
        const QString reason = platform::reasonText(error, english);
        platform::msgBox(
            window_,
            english ? QStringLiteral("The report ephemeris.out could not be written: ") + reason
                    : QStringLiteral("تعذرت كتابة التقرير ") +
                          platform::leftToRightInMessage(QStringLiteral("ephemeris.out"), false) +
                          QStringLiteral(": ") + reason,
            english ? QStringLiteral("Ephemeris") : QStringLiteral("خطأ"), english,
            platform::MsgIcon::Critical);
    }
    // Shows the report file in the program's text viewer.
    void openReport(const std::filesystem::path& file) override { platform::showTextFile(file); }

private:
    LongComputation& run_;
    // A QPointer reads null once the widget is destroyed, which WA_DeleteOnClose does when the
    // window closes. The messages therefore never receive a dangling parent.
    QPointer<QWidget> window_; // the window may be closed while the run hands over
};

} // namespace

// Qt::Window makes this a top-level window even though it has a parent. It is deleted when closed,
// and closing it alone does not end the application. Controls must exist before Form_Load changes
// their captions and lists.
frmcoor::frmcoor(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmcoor"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    createControls();
    Form_Load();
}

// Lays out everything at its English place and with English captions. The lists are left empty
// here because their items depend on the language.
void frmcoor::createControls()
{
    setWindowTitle(QStringLiteral("Sun and Moon Ephemeris"));
    // The width adds 240 twips on each side of the frame. The height leaves 200 twips below the
    // frame, which ends at 700 + 4100 = 4800.
    setFixedSize(twips(kFrameWidth + 480), twips(5000));

    lblhead = named(new QLabel(QStringLiteral("Sun and Moon Ephemeris"), this), "lblhead");
    QFont headFont = lblhead->font();
    headFont.setPointSize(14);
    headFont.setBold(true);
    lblhead->setFont(headFont);
    lblhead->setAlignment(Qt::AlignCenter);
    place(lblhead, 240, 120, kFrameWidth, 480);

    fracoor = named(new QGroupBox(QStringLiteral("Sun and Moon Ephemeris"), this), "fracoor");
    place(fracoor, 240, 700, kFrameWidth, 4100);

    lblobj = named(new QLabel(QStringLiteral("Object:"), fracoor), "lblobj");
    place(lblobj, 200, 520, 850, kRowHeight);
    cboobj = named(new QComboBox(fracoor), "cboobj");
    // The object list gets its Sun and Moon items later, in switchToArabic or in Form_Load.
    place(cboobj, 1100, 480, 1500, kRowHeight);

    fraloc = named(new QGroupBox(QStringLiteral("Location Reference"), fracoor), "fraloc");
    place(fraloc, 5400, 240, 2400, 920);
    optgeo = named(new QRadioButton(QStringLiteral("Geocentric"), fraloc), "optgeo");
    place(optgeo, 120, 280, 2160, 280);
    opttopo = named(new QRadioButton(QStringLiteral("Topocentric"), fraloc), "opttopo");
    place(opttopo, 120, 580, 2160, 280);

    fratime = named(new QGroupBox(QStringLiteral("Time Reference"), fracoor), "fratime");
    place(fratime, 2900, 240, 2400, 920);
    optut = named(new QRadioButton(QStringLiteral("Local (UT1)"), fratime), "optut");
    place(optut, 120, 280, 2160, 280);
    opttdt = named(new QRadioButton(QStringLiteral("Local (TDT)"), fratime), "opttdt");
    place(opttdt, 120, 580, 2160, 280);

    lblstart = named(new QLabel(QStringLiteral("Start LOCAL Time:"), fracoor), "lblstart");
    place(lblstart, 240, kStartTop - 330, 1800, 280);

    // Holds references to the window's member pointers so makeRow can assign them. names gives the
    // object names in the same order as the twelve references.
    struct DateRow {
        QLabel*& yl;
        QLineEdit*& y;
        QLabel*& ml;
        QComboBox*& m;
        QLabel*& dl;
        QComboBox*& d;
        QLabel*& hl;
        QComboBox*& h;
        QLabel*& nl;
        QComboBox*& n;
        QLabel*& sl;
        QComboBox*& s;
        const char* names[12];
        int top;
    };
    // Builds one date line: a year edit box starting at "2004" and five number lists (month 1-12,
    // day 1-31, hour 0-23, minute 0-59, second 0-59), each placed at its English left at the row's
    // top.
    auto makeRow = [this](const DateRow& r) {
        auto label = [this](const char* name, const char* caption, const RowPlace& at, int top) {
            auto* l = named(new QLabel(QString::fromLatin1(caption), fracoor), name);
            place(l, at.englishLeft, top, at.englishWidth, kRowHeight);
            return l;
        };
        auto box = [](QWidget* w, const RowPlace& at, int top) {
            place(w, at.englishLeft, top, at.englishWidth, kRowHeight);
        };
        r.yl = label(r.names[0], "Year:", kYearLabel, r.top);
        r.y = named(new QLineEdit(QStringLiteral("2004"), fracoor), r.names[1]);
        box(r.y, kYearBox, r.top);
        r.ml = label(r.names[2], "Month:", kMonthLabel, r.top);
        r.m = numberList(fracoor, r.names[3], 1, 12, true);
        box(r.m, kMonthBox, r.top);
        r.dl = label(r.names[4], "Day:", kDayLabel, r.top);
        r.d = numberList(fracoor, r.names[5], 1, 31, true);
        box(r.d, kDayBox, r.top);
        r.hl = label(r.names[6], "Hour:", kHourLabel, r.top);
        r.h = numberList(fracoor, r.names[7], 0, 23, true);
        box(r.h, kHourBox, r.top);
        r.nl = label(r.names[8], "Minute:", kMinuteLabel, r.top);
        r.n = numberList(fracoor, r.names[9], 0, 59, true);
        box(r.n, kMinuteBox, r.top);
        r.sl = label(r.names[10], "Second:", kSecondLabel, r.top);
        r.s = numberList(fracoor, r.names[11], 0, 59, true);
        box(r.s, kSecondBox, r.top);
    };
    // The start row. Its members are filled here and read back by putSettings,
    // settingsFromControls and numbersFit.
    makeRow({lbly,
             txty,
             lblm,
             cbom,
             lbld,
             cbod,
             lblh,
             cboh,
             lblmn,
             cbomn,
             lbls,
             cbos,
             {"lbly", "txty", "lblm", "cbom", "lbld", "cbod", "lblh", "cboh", "lblmn", "cbomn",
              "lbls", "cbos"},
             kStartTop});

    lblend = named(new QLabel(QStringLiteral("End LOCAL Time:"), fracoor), "lblend");
    place(lblend, 240, kEndTop - 330, 1800, 280);
    // The end row, identical to the start row but 740 twips lower (kEndTop 2300 against kStartTop
    // 1560).
    makeRow({lbly2,
             txt2y,
             lblm2,
             cbo2m,
             lbld2,
             cbo2d,
             lblh2,
             cbo2h,
             lblmn2,
             cbo2mn,
             lbls2,
             cbo2s,
             {"lbly2", "txt2y", "lblm2", "cbo2m", "lbld2", "cbo2d", "lblh2", "cbo2h", "lblmn2",
              "cbo2mn", "lbls2", "cbo2s"},
             kEndTop});

    lblinc = named(new QLabel(QStringLiteral("Increment:"), fracoor), "lblinc");
    place(lblinc, kIncLabel.englishLeft, kIncTop, kIncLabel.englishWidth, kRowHeight);
    // The increment box starts at "1". The unit list, like the object list, is filled once the
    // language is known.
    txti = named(new QLineEdit(QStringLiteral("1"), fracoor), "txti");
    place(txti, kIncBox.englishLeft, kIncTop, kIncBox.englishWidth, kRowHeight);
    cboi = named(new QComboBox(fracoor), "cboi");
    place(cboi, kUnitList.englishLeft, kIncTop, kUnitList.englishWidth, kRowHeight);

    chksummer = named(new QCheckBox(QStringLiteral("Enable Summer Time"), fracoor), "chksummer");
    place(chksummer, kSummerBox.englishLeft, kIncTop, kSummerBox.englishWidth, kRowHeight);

    cmdcalc = named(new QPushButton(QStringLiteral("&Calculate"), fracoor), "cmdcalc");
    place(cmdcalc, kCalcButton.englishLeft, kButtonTop, kCalcButton.englishWidth, 450);
    cmdclose = named(new QPushButton(QStringLiteral("Clo&se"), fracoor), "cmdclose");
    place(cmdclose, kCloseButton.englishLeft, kButtonTop, kCloseButton.englishWidth, 450);

    connect(cmdcalc, &QPushButton::clicked, this, &frmcoor::cmdcalc_Click);
    connect(cmdclose, &QPushButton::clicked, this, &frmcoor::cmdclose_Click);
}

// Only captions, directions and left edges change here; every top and most widths stay as
// createControls set them. It also adds the Arabic list items, so Form_Load must not add the
// English ones as well.
void frmcoor::switchToArabic()
{
    const QString title = QStringLiteral("أزياج الشمس و القمر");
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    fracoor->setTitle(title);
    fracoor->setLayoutDirection(Qt::RightToLeft);
    lblhead->setText(title);
    setLeftWidth(lblhead, 2200, 4000);

    fraloc->setTitle(QStringLiteral("مرجعية الموقع"));
    fraloc->setLayoutDirection(Qt::RightToLeft);
    // The two option frames swap places: in English the time frame is at 2900 and the location
    // frame at 5400; in Arabic location is at 500 and time at 3000.
    setLeft(fraloc, 500);
    fratime->setTitle(QStringLiteral("مرجعية الوقت"));
    fratime->setLayoutDirection(Qt::RightToLeft);
    setLeft(fratime, 3000);

    const struct {
        QRadioButton* option;
        const char* caption;
    } options[] = {
        {optgeo, "مركزي"}, {opttopo, "سطحي"}, {optut, "محلي (UT1)"}, {opttdt, "محلي (TDT)"}};
    for (const auto& o : options) {
        o.option->setText(QString::fromUtf8(o.caption));
        o.option->setLayoutDirection(Qt::RightToLeft); // the button's text right-aligned
    }
    setLeft(opttopo, 120);

    lblobj->setText(QStringLiteral("الجرم"));
    setLeftWidth(lblobj, 7300, 500);
    cboobj->addItems({QStringLiteral("الشمس"), QStringLiteral("القمر")});
    setLeft(cboobj, 5700);

    // The start and end captions are right-aligned in a 1800-twip span from 6100. fitText runs
    // after the Arabic text is set, because it measures the current caption.
    for (QLabel* l : {lblstart, lblend}) {
        l->setLayoutDirection(Qt::RightToLeft);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setLeftWidth(l, 6100, 1800);
    }
    lblstart->setText(QStringLiteral("الوقت المحلي لبداية الفترة"));
    lblend->setText(QStringLiteral("الوقت المحلي لنهاية الفترة"));
    fitText(lblstart);
    fitText(lblend);

    // Each entry moves the matching start-row and end-row widget to the same Arabic place. The
    // cast in the loop below holds because only label entries carry a caption.
    const struct {
        QWidget *first, *second;
        const char* caption; // a label's caption, or nullptr for a box
        RowPlace at;
    } rows[] = {
        {lbly, lbly2, "السنة", kYearLabel},       {txty, txt2y, nullptr, kYearBox},
        {lblm, lblm2, "الشهر", kMonthLabel},      {cbom, cbo2m, nullptr, kMonthBox},
        {lbld, lbld2, "اليوم", kDayLabel},        {cbod, cbo2d, nullptr, kDayBox},
        {lblh, lblh2, "الساعة", kHourLabel},      {cboh, cbo2h, nullptr, kHourBox},
        {lblmn, lblmn2, "الدقيقة", kMinuteLabel}, {cbomn, cbo2mn, nullptr, kMinuteBox},
        {lbls, lbls2, "الثانية", kSecondLabel},   {cbos, cbo2s, nullptr, kSecondBox},
    };
    for (const auto& r : rows)
        for (QWidget* w : {r.first, r.second}) {
            setLeftWidth(w, r.at.arabicLeft, r.at.arabicWidth);
            if (r.caption)
                static_cast<QLabel*>(w)->setText(QString::fromUtf8(r.caption));
        }

    lblinc->setText(QStringLiteral("مقدار الزيادة"));
    lblinc->setLayoutDirection(Qt::RightToLeft);
    lblinc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setLeft(lblinc, kIncLabel.arabicLeft);
    setLeft(txti, kIncBox.arabicLeft);
    // The units are added in the same order as the English list (second, minute, hour, day). The
    // stored unit index therefore means the same in both languages.
    cboi->addItems({QStringLiteral("ثانية"), QStringLiteral("دقيقة"), QStringLiteral("ساعة"),
                    QStringLiteral("يوم")});
    setLeft(cboi, kUnitList.arabicLeft);
    chksummer->setText(QStringLiteral("تفعيل التوقيت الصيفي"));
    chksummer->setLayoutDirection(Qt::RightToLeft);
    setLeft(chksummer, kSummerBox.arabicLeft);
    cmdcalc->setText(QStringLiteral("إجراء ال&حسابات"));
    setLeft(cmdcalc, kCalcButton.arabicLeft);
    cmdclose->setText(QStringLiteral("إ&غلاق"));
    setLeft(cmdclose, kCloseButton.arabicLeft);
}

// The list items must be added before putSettings, since setListIndex compares the stored index
// with the list's count. Room for the texts is made last, once every caption is final.
void frmcoor::Form_Load()
{
    english_ = settings::readPreferences().eng;
    if (!english_) {
        switchToArabic();
    } else {
        cboobj->addItems({QStringLiteral("Sun"), QStringLiteral("Moon")});
        cboi->addItems({QStringLiteral("Second"), QStringLiteral("Minute"), QStringLiteral("Hour"),
                        QStringLiteral("Day")});
    }
    // The read is strict: a missing or short coor.zvd stops the program instead of opening the
    // window.
    putSettings(ephemeris::readEphemerisSettings());
    platform::makeRoomForTexts(this, english_);
}

// Numbers are written into the combo boxes as edit text, not chosen by list index, so the box
// shows whatever coor.zvd holds. Summer time is checked only when the field is exactly 1. Checking
// one radio button of a pair unchecks the other.
void frmcoor::putSettings(const ephemeris::EphemerisSettings& s)
{
    setListIndex(cboobj, s.body);
    txty->setText(numberText(s.year1));
    cbom->setEditText(numberText(s.month1));
    cbod->setEditText(numberText(s.day1));
    cboh->setEditText(numberText(s.hour1));
    cbomn->setEditText(numberText(s.minute1));
    cbos->setEditText(numberText(s.second1));
    txt2y->setText(numberText(s.year2));
    cbo2m->setEditText(numberText(s.month2));
    cbo2d->setEditText(numberText(s.day2));
    cbo2h->setEditText(numberText(s.hour2));
    cbo2mn->setEditText(numberText(s.minute2));
    cbo2s->setEditText(numberText(s.second2));
    txti->setText(numberText(s.increment));
    setListIndex(cboi, s.unit);
    chksummer->setChecked(s.summer == 1);
    (s.ut ? optut : opttdt)->setChecked(true);
    (s.geocentric ? optgeo : opttopo)->setChecked(true);
}

// The reverse of putSettings. body and unit are -1 when their list has nothing selected, and
// summer becomes 1 or 0.
ephemeris::EphemerisSettings frmcoor::settingsFromControls() const
{
    ephemeris::EphemerisSettings s;
    s.body = cboobj->currentIndex();
    s.ut = optut->isChecked();
    s.geocentric = optgeo->isChecked();
    s.year1 = boxNumber(txty->text());
    s.month1 = boxNumber(cbom->currentText());
    s.day1 = boxNumber(cbod->currentText());
    s.hour1 = boxNumber(cboh->currentText());
    s.minute1 = boxNumber(cbomn->currentText());
    s.second1 = boxNumber(cbos->currentText());
    s.year2 = boxNumber(txt2y->text());
    s.month2 = boxNumber(cbo2m->currentText());
    s.day2 = boxNumber(cbo2d->currentText());
    s.hour2 = boxNumber(cbo2h->currentText());
    s.minute2 = boxNumber(cbo2mn->currentText());
    s.second2 = boxNumber(cbo2s->currentText());
    // The increment is stored as incrementOf reads the text, so "2.7" is saved as 2 and "-2.5" as
    // 3.
    s.increment = ephemeris::incrementOf(txti->text().toStdString());
    s.unit = cboi->currentIndex();
    s.summer = chksummer->isChecked() ? 1 : 0;
    return s;
}

namespace {

// A settings write that failed is said, in the interface language.
void reportSaveFailure(QWidget* parent, const settings::SaveResult& r, bool english)
{
    // Used by both Close and Calculate. The file name and the reason appear in the interface
    // language.
    const QString reason = platform::reasonText(r.error, english);
    platform::msgBox(parent,
                     english
                         ? QStringLiteral("The settings could not be saved to coor.zvd: ") + reason
                         : QStringLiteral("تعذر حفظ الإعدادات في الملف ") +
                               platform::leftToRightInMessage(QStringLiteral("coor.zvd"), false) +
                               QStringLiteral(": ") + reason,
                     english ? QStringLiteral("Ephemeris") : QStringLiteral("خطأ"), english,
                     platform::MsgIcon::Critical);
}

} // namespace

// True when no box overflows. refuseOverflowingBox returns true after refusing, and is given each
// box's text with its English and Arabic names for the message.
bool frmcoor::numbersFit()
{
    // A box read as 0 for a number beyond every double would save and
    // compute a date the user never typed.
    return !dialogs::refuseOverflowingBox(
        this, english_,
        {{txty, txty->text(), "start Year", "السنة (بداية الفترة)"},
         {cbom, cbom->currentText(), "start Month", "الشهر (بداية الفترة)"},
         {cbod, cbod->currentText(), "start Day", "اليوم (بداية الفترة)"},
         {cboh, cboh->currentText(), "start Hour", "الساعة (بداية الفترة)"},
         {cbomn, cbomn->currentText(), "start Minute", "الدقيقة (بداية الفترة)"},
         {cbos, cbos->currentText(), "start Second", "الثانية (بداية الفترة)"},
         {txt2y, txt2y->text(), "end Year", "السنة (نهاية الفترة)"},
         {cbo2m, cbo2m->currentText(), "end Month", "الشهر (نهاية الفترة)"},
         {cbo2d, cbo2d->currentText(), "end Day", "اليوم (نهاية الفترة)"},
         {cbo2h, cbo2h->currentText(), "end Hour", "الساعة (نهاية الفترة)"},
         {cbo2mn, cbo2mn->currentText(), "end Minute", "الدقيقة (نهاية الفترة)"},
         {cbo2s, cbo2s->currentText(), "end Second", "الثانية (نهاية الفترة)"},
         {txti, txti->text(), "Increment", "مقدار الزيادة"}},
        QStringLiteral("Ephemeris"), QStringLiteral("خطأ"));
}

// The order is: refuse an overflowing number, save the settings, close. Nothing is written when a
// number cannot be read.
void frmcoor::cmdclose_Click()
{
    if (!numbersFit())
        return;
    const settings::SaveResult saved = ephemeris::writeEphemerisSettings(settingsFromControls());
    if (!saved) {
        // The window stays open so that its values are not lost.
        reportSaveFailure(this, saved, english_);
        return;
    }
    close();
}

// Unlike Close, a failed save does not stop the run. The run uses s, the values just read from the
// controls, not a new read of coor.zvd.
void frmcoor::cmdcalc_Click()
{
    if (!numbersFit())
        return; // nothing is saved over a number that cannot be read
    const ephemeris::EphemerisSettings s = settingsFromControls();
    const settings::SaveResult saved = ephemeris::writeEphemerisSettings(s);
    if (!saved)
        reportSaveFailure(this, saved, english_); // the table can still be made
    LongComputation run(this);
    // When the long computation could not start, nothing is computed and the settings stay saved.
    if (!run.started())
        return;
    WindowRunHost host(run, this);
    // Nothing of this window is used from here on: it may close while the
    // run hands control to the message loop.
    ephemeris::runEphemeris(s, host);
}
