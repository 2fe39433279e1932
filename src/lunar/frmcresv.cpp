/*
 * Builds a dialog in code that collects an approximate conjunction date and the crescent, frame,
 * day and time choices, and restores them from the saved visibility settings. Preview passes the
 * date and the crescent and frame choices to lunar::runPreview. It keeps the returned pi_,
 * conjlocal_ and summertext_, relabels the three day options with dated captions and enables
 * Calculate and Map. A change of date, calendar, crescent or frame goes through ResetPreview,
 * which closes an open map window and disables both buttons until the next Preview. Calculate
 * hands the kept values and the day and time choices to lunar::runCalculation, then writes and
 * shows the report. Map and Close save the settings first, and Close keeps the window open if that
 * save fails.
 */
#include "frmcresv.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "engine/modgeneral.h"
#include "lunar/conjunction.h"
#include "lunar/crescentcalc.h"
#include "platform/filewriter.h"
#include "platform/programfolder.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/textroom.h"
#include "platform/qt/textviewer.h"
#include "settings/dialogs/dialogsupport.h"
#include "settings/records.h"
#include "settings/settingsline.h"
#include "sharedwindows/windowregistry.h"

namespace {

// Turns a UTF-8 byte string, such as the Arabic captions below, into a QString.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// Gives an empty string when no item is selected (index -1), otherwise the shown item text, such
// as "07" from the minute list.
std::string text(const QComboBox* list)
{
    return list->currentIndex() < 0 ? std::string() : list->currentText().toStdString();
}

void selectOption(QRadioButton* option)
{
    dialogs::setOption(option, true);
}

// Calls `handler` when `option` becomes selected, by the user or by code.
template <class Handler> void onSelected(QRadioButton* option, frmcresv* w, Handler handler)
{
    // The unchecked half of toggled is dropped, so when the choice moves between options of one
    // group only the newly checked option's handler runs. The dialog is the connection's context,
    // so the connection ends with the dialog.
    QObject::connect(option, &QRadioButton::toggled, w, [w, handler](bool checked) {
        if (checked)
            (w->*handler)();
    });
}

} // namespace

frmcresv::frmcresv(lunar::OneDayEngines engines, QWidget* parent)
    : QDialog(parent), engines_(std::move(engines))
{
    // The order is required: connectHandlers needs the widget pointers that createControls sets,
    // and Form_Load must come after connectHandlers so that the restored choices run their
    // handlers. For example, restoring optold re-captions Sunset and Moonset.
    createControls();
    connectHandlers();
    Form_Load();
}

// Every widget is parented to the dialog or to a group box, so Qt deletes them with it. The
// defaults are Gregorian, new crescent, geocentric, the day of conjunction and sunset. The Hijri
// fields and the time lists start disabled, and so do Calculate and Map until a Preview succeeds.
void frmcresv::createControls()
{
    setObjectName("frmcresv");
    setWindowTitle("Crescent Visibility");
    auto* top = new QVBoxLayout(this);

    lblhcresv = new QLabel("Crescent Visibility", this);
    lblhcresv->setObjectName("lblhcresv");
    lblhcresv->setAlignment(Qt::AlignCenter);
    lblhcresv->setAutoFillBackground(true);
    lblhcresv->setStyleSheet("background-color: rgb(0, 0, 128); color: white; font-weight: bold;"
                             " font-size: 14pt; padding: 4px;");
    top->addWidget(lblhcresv);

    // Gives a widget the same object name as the member that holds it.
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(name);
        return w;
    };

    // Approximate conjunction date.
    fradate = new QGroupBox("Approximate Conjunction Date", this);
    named(fradate, "fradate");
    auto* date = new QGridLayout(fradate);
    optgre = new QRadioButton("Gregorian Date", fradate);
    named(optgre, "optgre");
    optgre->setChecked(true);
    lblday = new QLabel("Day:", fradate);
    named(lblday, "lblday");
    cboday = new QComboBox(fradate);
    named(cboday, "cboday");
    // Item n holds the text n, so index 0 is day 1. Every month offers 31 days here.
    for (int d = 1; d <= 31; ++d)
        cboday->addItem(QString::number(d));
    lblmonth = new QLabel("Month:", fradate);
    named(lblmonth, "lblmonth");
    cbomonth = new QComboBox(fradate);
    named(cbomonth, "cbomonth");
    for (int m = 1; m <= 12; ++m)
        cbomonth->addItem(QString::number(m));
    lblyear = new QLabel("Year:", fradate);
    named(lblyear, "lblyear");
    txtyear = new QLineEdit("2005", fradate);
    named(txtyear, "txtyear");
    opthej = new QRadioButton("Hejric Date", fradate);
    named(opthej, "opthej");
    lblhmonth = new QLabel("Month:", fradate);
    named(lblhmonth, "lblhmonth");
    cbomh = new QComboBox(fradate);
    named(cbomh, "cbomh");
    // Left empty here: Form_Load fills it with month names in the language chosen in the
    // preferences.
    cbomh->setMinimumContentsLength(14);
    lblhyear = new QLabel("Year:", fradate);
    named(lblhyear, "lblhyear");
    // Form_Load overwrites this with the saved Hijri year.
    txtyearh = new QLineEdit("Text1", fradate);
    named(txtyearh, "txtyearh");
    for (QWidget* w : std::initializer_list<QWidget*>{lblhmonth, cbomh, lblhyear, txtyearh})
        w->setEnabled(false);
    cmdprev = new QPushButton("&Preview", fradate);
    named(cmdprev, "cmdprev");
    lblprev = new QLabel("Please Click On The 'Preview' Button After Selecting The Date", fradate);
    named(lblprev, "lblprev");
    lblprev->setStyleSheet("color: red; font-weight: bold;");
    date->addWidget(optgre, 0, 0);
    date->addWidget(lblday, 0, 1);
    date->addWidget(cboday, 0, 2);
    date->addWidget(lblmonth, 0, 3);
    date->addWidget(cbomonth, 0, 4);
    date->addWidget(lblyear, 0, 5);
    date->addWidget(txtyear, 0, 6);
    date->addWidget(opthej, 1, 0);
    date->addWidget(lblhmonth, 1, 1);
    // Spans columns 2 to 4 so that the Hijri month sits under the day and month lists.
    date->addWidget(cbomh, 1, 2, 1, 3);
    date->addWidget(lblhyear, 1, 5);
    date->addWidget(txtyearh, 1, 6);
    date->addWidget(cmdprev, 2, 0);
    date->addWidget(lblprev, 2, 1, 1, 6);
    top->addWidget(fradate);

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    middle->addLayout(left);
    middle->addLayout(right);

    frawax = new QGroupBox("Waxing / Waning Crescent", this);
    named(frawax, "frawax");
    auto* wax = new QVBoxLayout(frawax);
    optnew = new QRadioButton("New Crescent (Evening)", frawax);
    named(optnew, "optnew");
    optnew->setChecked(true);
    optold = new QRadioButton("Old Crescent (Morning)", frawax);
    named(optold, "optold");
    lblchange2 = new QLabel("Click On 'Preview' After Changing", frawax);
    named(lblchange2, "lblchange2");
    wax->addWidget(optnew);
    wax->addWidget(optold);
    wax->addWidget(lblchange2);
    left->addWidget(frawax);

    fraref = new QGroupBox("Calculations", this);
    named(fraref, "fraref");
    auto* ref = new QVBoxLayout(fraref);
    optgeo = new QRadioButton("Geocentric Calculations", fraref);
    named(optgeo, "optgeo");
    optgeo->setChecked(true);
    opttopo = new QRadioButton("Topocentric Calculations", fraref);
    named(opttopo, "opttopo");
    lblchange = new QLabel("Click On 'Preview' After Changing", fraref);
    named(lblchange, "lblchange");
    ref->addWidget(optgeo);
    ref->addWidget(opttopo);
    ref->addWidget(lblchange);
    left->addWidget(fraref);

    frawhend = new QGroupBox("Day of Calculations", this);
    named(frawhend, "frawhend");
    auto* whend = new QVBoxLayout(frawhend);
    optconj = new QRadioButton("The Day of Conjunction", frawhend);
    named(optconj, "optconj");
    optconj->setChecked(true);
    optone = new QRadioButton("One Day After Conjunction", frawhend);
    named(optone, "optone");
    opttwo = new QRadioButton("Two Days After Conjunction", frawhend);
    named(opttwo, "opttwo");
    whend->addWidget(optconj);
    whend->addWidget(optone);
    whend->addWidget(opttwo);
    right->addWidget(frawhend);

    frawhent = new QGroupBox("Time of Calculations", this);
    named(frawhent, "frawhent");
    auto* whent = new QGridLayout(frawhent);
    optsun = new QRadioButton("Sunset", frawhent);
    named(optsun, "optsun");
    optsun->setChecked(true);
    optmoon = new QRadioButton("Moonset", frawhent);
    named(optmoon, "optmoon");
    optbest = new QRadioButton("Best Time", frawhent);
    named(optbest, "optbest");
    optspe = new QRadioButton("Specific LOCAL Time:", frawhent);
    named(optspe, "optspe");
    lblh = new QLabel("Hour:", frawhent);
    named(lblh, "lblh");
    cboh = new QComboBox(frawhent);
    named(cboh, "cboh");
    // Hours read "00" to "23" and minutes "00" to "59", and this two-digit text is what text()
    // passes on.
    for (int h = 0; h < 24; ++h)
        cboh->addItem(QString::asprintf("%02d", h));
    lblm = new QLabel("Minute:", frawhent);
    named(lblm, "lblm");
    cbom = new QComboBox(frawhent);
    named(cbom, "cbom");
    for (int m = 0; m < 60; ++m)
        cbom->addItem(QString::asprintf("%02d", m));
    whent->addWidget(optsun, 0, 0, 1, 4);
    whent->addWidget(optmoon, 1, 0, 1, 4);
    whent->addWidget(optbest, 2, 0, 1, 4);
    whent->addWidget(optspe, 3, 0, 1, 4);
    whent->addWidget(lblh, 4, 0);
    whent->addWidget(cboh, 4, 1);
    whent->addWidget(lblm, 4, 2);
    whent->addWidget(cbom, 4, 3);
    // Must follow the creation of lblh, cboh, lblm and cbom, which it enables or disables. The
    // time lists only apply to the Specific time option.
    setTimeListsEnabled(false);
    right->addWidget(frawhent);
    top->addLayout(middle);

    auto* buttons = new QHBoxLayout;
    cmdcalc = new QPushButton("&Calculate", this);
    named(cmdcalc, "cmdcalc");
    cmdcalc->setEnabled(false);
    cmdmap = new QPushButton("Crescent &Visibility Map", this);
    named(cmdmap, "cmdmap");
    cmdmap->setStyleSheet("background-color: rgb(255, 0, 0);");
    cmdmap->setEnabled(false);
    cmdclose = new QPushButton("Clo&se", this);
    named(cmdclose, "cmdclose");
    buttons->addWidget(cmdcalc);
    buttons->addWidget(cmdmap);
    buttons->addWidget(cmdclose);
    top->addLayout(buttons);

    lblnote = new QLabel(" Please choose the Precision and Summer Time settings from the "
                         "Preferences Menu, and your location from the Location Menu.",
                         this);
    named(lblnote, "lblnote");
    lblnote->setWordWrap(true);
    top->addWidget(lblnote);

    dialogs::selectWholeTextOnFocus(txtyear);
    dialogs::selectWholeTextOnFocus(txtyearh);
}

void frmcresv::connectHandlers()
{
    // Buttons use clicked and options use onSelected. The lists react to currentIndexChanged and
    // the year boxes to textChanged, which code-made changes also emit, so Form_Load's restoring
    // runs ResetPreview as well.
    connect(cmdprev, &QPushButton::clicked, this, &frmcresv::cmdprev_Click);
    connect(cmdcalc, &QPushButton::clicked, this, &frmcresv::cmdcalc_Click);
    connect(cmdmap, &QPushButton::clicked, this, &frmcresv::cmdmap_Click);
    connect(cmdclose, &QPushButton::clicked, this, &frmcresv::cmdclose_Click);
    onSelected(optgre, this, &frmcresv::optgre_Click);
    onSelected(opthej, this, &frmcresv::opthej_Click);
    onSelected(optnew, this, &frmcresv::optnew_Click);
    onSelected(optold, this, &frmcresv::optold_Click);
    onSelected(optgeo, this, &frmcresv::optgeo_Click);
    onSelected(opttopo, this, &frmcresv::opttopo_Click);
    onSelected(optsun, this, &frmcresv::optsun_Click);
    onSelected(optmoon, this, &frmcresv::optmoon_Click);
    onSelected(optbest, this, &frmcresv::optbest_Click);
    onSelected(optspe, this, &frmcresv::optspe_Click);
    connect(cboday, &QComboBox::currentIndexChanged, this, &frmcresv::cboday_Click);
    connect(cbomonth, &QComboBox::currentIndexChanged, this, &frmcresv::cbomonth_Click);
    connect(cbomh, &QComboBox::currentIndexChanged, this, &frmcresv::cbomh_Click);
    connect(txtyear, &QLineEdit::textChanged, this, &frmcresv::txtyear_Change);
    connect(txtyearh, &QLineEdit::textChanged, this, &frmcresv::txtyearh_Change);
}

// Re-read from the stored preferences at each use, so the caption language follows the preferences
// as saved at the time of the call.
void frmcresv::readPreferenceCopies()
{
    const settings::Preferences pref = settings::readPreferences();
    min = pref.min;
    eng = pref.eng;
}

void frmcresv::Form_Load()
{
    const lunar::VisibilitySettings s = lunar::readVisibilitySettings();
    readPreferenceCopies();

    // Clearing and refilling emits currentIndexChanged, which runs ResetPreview. That is harmless
    // while no preview exists.
    cbomh->clear();
    for (int i = 0; i < 12; ++i)
        cbomh->addItem(u8(lunar::hijriMonthListName(i, eng)));

    cbomh->setCurrentIndex(s.hijriMonth);
    // The date input's handler runs whether or not the option changes.
    QRadioButton* input = s.gregorian ? optgre : opthej;
    {
        // Blocked so that the handler runs exactly once, called directly below. Without that call,
        // a saved Gregorian choice would not toggle the already-checked optgre, and its field
        // enabling and captions would never run.
        const QSignalBlocker quiet(input);
        selectOption(input);
    }
    if (s.gregorian)
        optgre_Click();
    else
        opthej_Click();
    // The texts are restored after the calendar choice. Each change resets the preview, which
    // leaves Calculate and Map disabled.
    txtyearh->setText(QString::fromStdString(s.hijriYear));
    dialogs::setListText(cboday, QString::fromStdString(s.day));
    dialogs::setListText(cbomonth, QString::fromStdString(s.month));
    txtyear->setText(QString::fromStdString(s.year));
    selectOption(s.newCrescent ? optnew : optold);
    selectOption(s.geocentric ? optgeo : opttopo);
    // The options in a group box are mutually exclusive, so if several saved flags are true the
    // last one set wins. For example, dayConj and dayTwo both true leave opttwo checked. If none
    // is true, the default from createControls stays.
    if (s.dayConj)
        selectOption(optconj);
    if (s.dayOne)
        selectOption(optone);
    if (s.dayTwo)
        selectOption(opttwo);
    if (s.timeSun)
        selectOption(optsun);
    if (s.timeMoon)
        selectOption(optmoon);
    if (s.timeBest)
        selectOption(optbest);
    // Selecting optspe enables the hour and minute lists through its handler before their saved
    // texts are set.
    if (s.timeSpecific)
        selectOption(optspe);
    dialogs::setListText(cboh, QString::fromStdString(s.hour));
    dialogs::setListText(cbom, QString::fromStdString(s.minute));

    // Runs after every text is restored so that the Arabic captions replace the English ones.
    // makeRoomForTexts comes last so that it measures the final captions.
    if (!eng)
        switchToArabic();
    platform::makeRoomForTexts(this, eng);
}

// Withdraws the current preview. A map drawn from it is closed, Calculate and Map are disabled,
// and the dated day captions go back to plain ones.
void frmcresv::ResetPreview()
{
    if (QWidget* map = windows::find("frmmap"))
        map->close();
    readPreferenceCopies();
    cmdcalc->setEnabled(false);
    cmdmap->setEnabled(false);
    const bool isNew = optnew->isChecked();
    if (eng) {
        optconj->setText("The Day of Conjunction");
        // An old crescent is seen in the morning before conjunction, so its offsets read "Before"
        // where a new crescent's read "After".
        optone->setText(isNew ? "One Day After Conjunction" : "One Day Before Conjunction");
        opttwo->setText(isNew ? "Two Days After Conjunction" : "Two Days Before Conjunction");
    } else {
        optconj->setText(u8("يوم الاقتران"));
        optone->setText(u8(isNew ? "يوم واحد بعد الاقتران" : "يوم واحد قبل الاقتران"));
        opttwo->setText(u8(isNew ? "يومان بعد الاقتران" : "يومان قبل الاقتران"));
    }
}

void frmcresv::setTimeListsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblh, cboh, lblm, cbom})
        w->setEnabled(enabled);
}

// Only the captions follow the crescent. cmdcalc_Click still maps optsun to CalculationTime::Sun
// and optmoon to Moon for either crescent.
void frmcresv::setSunMoonCaptions()
{
    const bool isNew = optnew->isChecked();
    if (eng) {
        optsun->setText(isNew ? "Sunset" : "Sunrise");
        optmoon->setText(isNew ? "Moonset" : "Moonrise");
    } else {
        optsun->setText(u8(isNew ? "غروب الشمس" : "شروق الشمس"));
        optmoon->setText(u8(isNew ? "غروب القمر" : "شروق القمر"));
    }
}

// The Gregorian and Hijri field sets are disjoint: exactly one set is editable, and the preview is
// withdrawn.
void frmcresv::optgre_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblhmonth, cbomh, lblhyear, txtyearh})
        w->setEnabled(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblday, cboday, lblmonth, cbomonth, lblyear, txtyear})
        w->setEnabled(true);
    ResetPreview();
}

void frmcresv::opthej_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblhmonth, cbomh, lblhyear, txtyearh})
        w->setEnabled(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblday, cboday, lblmonth, cbomonth, lblyear, txtyear})
        w->setEnabled(false);
    ResetPreview();
}

void frmcresv::optnew_Click()
{
    readPreferenceCopies();
    ResetPreview();
    setSunMoonCaptions();
}

void frmcresv::optold_Click()
{
    readPreferenceCopies();
    ResetPreview();
    setSunMoonCaptions();
}

void frmcresv::optgeo_Click()
{
    ResetPreview();
}

void frmcresv::opttopo_Click()
{
    ResetPreview();
}

// Sunset, moonset and best time need no clock time, so the lists stay disabled. Only optspe_Click
// enables them.
void frmcresv::optsun_Click()
{
    setTimeListsEnabled(false);
}

void frmcresv::optmoon_Click()
{
    setTimeListsEnabled(false);
}

void frmcresv::optbest_Click()
{
    setTimeListsEnabled(false);
}

void frmcresv::optspe_Click()
{
    setTimeListsEnabled(true);
}

void frmcresv::cboday_Click()
{
    ResetPreview();
}

void frmcresv::cbomonth_Click()
{
    ResetPreview();
}

void frmcresv::cbomh_Click()
{
    ResetPreview();
}

void frmcresv::txtyear_Change()
{
    ResetPreview();
}

void frmcresv::txtyearh_Change()
{
    ResetPreview();
}

void frmcresv::cmdprev_Click()
{
    if (QWidget* map = windows::find("frmmap"))
        map->close();
    // The lenient parse of the years would join the digits around a line end.
    if (dialogs::refuseLineEndInBox(
            this, eng,
            {{txtyear, txtyear->text(), "Gregorian Date's Year", "السنة من التاريخ الميلادي"},
             {txtyearh, txtyearh->text(), "Hejric Date's Year", "السنة من التاريخ الهجري"}},
            QStringLiteral("Crescent Visibility"), QStringLiteral("رؤية الهلال")))
        return;
    // Both calendars' fields are filled whichever is chosen. in.gregorian says which of them
    // applies.
    lunar::PreviewInput in;
    in.gregorian = optgre->isChecked();
    in.dayText = text(cboday);
    in.monthText = text(cbomonth);
    in.yearText = txtyear->text().toStdString();
    // An empty Hijri list (index -1) is sent as month index 0.
    in.hijriMonth = cbomh->currentIndex() < 0 ? 0 : cbomh->currentIndex();
    in.hijriYearText = txtyearh->text().toStdString();
    in.newCrescent = optnew->isChecked();
    in.geocentric = optgeo->isChecked();

    // Refreshes eng so that a refusal message below uses the current language.
    readPreferenceCopies();
    // Given defined starting values so that refusePreview receives a known reason and time even if
    // runPreview leaves them unset.
    lunar::PreviewRefusal why = lunar::PreviewRefusal::None;
    double refusedConjunction = 0;
    const auto result = lunar::runPreview(in, &why, &refusedConjunction);
    if (!result) {
        // Nothing may run on such a date, so Calculate and Map stay disabled.
        refusePreview(in, why, refusedConjunction);
        return;
    }
    // Kept for cmdcalc_Click, which does not read the date again. That is why every date change
    // must disable Calculate through ResetPreview.
    pi_ = result->pi;
    conjlocal_ = result->conjlocal;
    summertext_ = result->summertext;
    // A date of a year before 1 is one run: its minus would leave its digits.
    optconj->setText(
        platform::leftToRightInMessage(QString::fromStdString(result->captions[0]), eng));
    optone->setText(
        platform::leftToRightInMessage(QString::fromStdString(result->captions[1]), eng));
    opttwo->setText(
        platform::leftToRightInMessage(QString::fromStdString(result->captions[2]), eng));
    // Calculate and Map are enabled only on this successful path.
    cmdcalc->setEnabled(true);
    cmdmap->setEnabled(true);
}

void frmcresv::refusePreview(const lunar::PreviewInput& in, lunar::PreviewRefusal why,
                             double conjut)
{
    // Only year-related refusals point at a box. For example, YearOutOfRange with the Hijri
    // calendar chosen puts the focus in txtyearh, while any other reason shows the message alone.
    const bool aboutTheYear = why == lunar::PreviewRefusal::YearOverflows ||
                              why == lunar::PreviewRefusal::YearOutOfRange ||
                              why == lunar::PreviewRefusal::CrescentOutOfSpan;
    QLineEdit* box = !aboutTheYear ? nullptr : in.gregorian ? txtyear : txtyearh;
    platform::msgBox(this,
                     QString::fromStdString(lunar::previewRefusalMessage(in, why, conjut, eng)),
                     eng ? QStringLiteral("Crescent Visibility") : u8("رؤية الهلال"), eng,
                     platform::MsgIcon::Warning);
    if (box)
        box->setFocus();
}

// Mirrors Form_Load field for field, so saving and restoring round-trip the controls.
lunar::VisibilitySettings frmcresv::currentSettings() const
{
    lunar::VisibilitySettings s;
    s.day = text(cboday);
    s.month = text(cbomonth);
    s.year = txtyear->text().toStdString();
    s.newCrescent = optnew->isChecked();
    s.geocentric = optgeo->isChecked();
    s.dayConj = optconj->isChecked();
    s.dayOne = optone->isChecked();
    s.dayTwo = opttwo->isChecked();
    s.timeSun = optsun->isChecked();
    s.timeMoon = optmoon->isChecked();
    s.timeBest = optbest->isChecked();
    s.timeSpecific = optspe->isChecked();
    s.hour = text(cboh);
    s.minute = text(cbom);
    s.gregorian = optgre->isChecked();
    // An empty Hijri list gives -1 here.
    s.hijriMonth = static_cast<std::int16_t>(cbomh->currentIndex());
    s.hijriYear = txtyearh->text().toStdString();
    return s;
}

bool frmcresv::saveSettings()
{
    // The result converts to false on failure. Failures are reported here, and callers get only
    // the ok flag.
    const settings::SaveResult saved = lunar::writeVisibilitySettings(currentSettings());
    if (!saved)
        dialogs::reportSaveFailure(this, eng, lunar::kVisibilitySettingsFile, saved.error);
    return saved.ok;
}

void frmcresv::cmdcalc_Click()
{
    lunar::CalculationInput in;
    in.newCrescent = optnew->isChecked();
    // Options are read by priority. For example, optone checked gives an offset of 1, opttwo gives
    // 2, and otherwise the offset is 0 (the conjunction day).
    in.dayOffset = optone->isChecked() ? 1 : (opttwo->isChecked() ? 2 : 0);
    // Sunset is the fallback when none of moonset, best or specific is checked.
    in.time = optmoon->isChecked()   ? lunar::CalculationTime::Moon
              : optbest->isChecked() ? lunar::CalculationTime::Best
              : optspe->isChecked()  ? lunar::CalculationTime::Specific
                                     : lunar::CalculationTime::Sun;
    in.hourText = text(cboh);
    in.minuteText = text(cbom);
    in.geocentric = optgeo->isChecked();
    in.conjlocal = conjlocal_;
    in.summertext = summertext_;
    in.pi = pi_;

    // When the result reports noEvent, the settings are not saved, but the report is still written
    // and shown.
    const lunar::CalculationResult result = lunar::runCalculation(in, engines_);
    if (!result.noEvent)
        saveSettings();

    std::string error;
    // The report file in the program folder is replaced as a whole. On failure the message names
    // the file and the reason, and the viewer is not opened.
    if (!platform::fileWriter().replaceFile(platform::programFile(lunar::kVisibilityReportFile),
                                            result.report, error)) {
        platform::msgBox(
            this,
            eng ? QStringLiteral("The report could not be written in %1: %2")
                      .arg(lunar::kVisibilityReportFile, platform::reasonText(error, eng))
                : u8("تعذر كتابة التقرير في الملف %1: %2")
                      .arg(platform::leftToRightInMessage(lunar::kVisibilityReportFile, false),
                           platform::reasonText(error, eng)),
            eng ? QStringLiteral("Save Error") : u8("خطأ"), eng, platform::MsgIcon::Critical);
        return;
    }
    platform::showTextFile(lunar::kVisibilityReportFile);
}

void frmcresv::cmdmap_Click()
{
    // Unlike Close, a failed save here does not stop the map from opening.
    saveSettings();
    // The map window reads newold when it is built, so it must be set before show.
    newold = optnew->isChecked() ? "New" : "Old";
    windows::show("frmmap", windows::ShowMode::Modal);
}

void frmcresv::cmdclose_Click()
{
    // A failed save keeps the window open, so the choices are not lost unsaid.
    if (!saveSettings())
        return;
    close();
}

// The day captions are not set here: in Form_Load, the date option's handler runs ResetPreview,
// which already writes them in Arabic when eng is false.
void frmcresv::switchToArabic()
{
    setWindowTitle(u8("رؤية الهلال"));
    lblhcresv->setText(u8("رؤية الهلال"));
    fradate->setTitle(u8("موعد الاقتران التقريبي"));
    lblprev->setText(u8("يرجى الضغط على مفتاح 'عرض' بعد اختيار التاريخ"));
    cmdprev->setText(u8("عرض"));
    optgre->setText(u8("التاريخ الميلادي"));
    opthej->setText(u8("التاريخ الهجري"));
    lblday->setText(u8("اليوم"));
    lblmonth->setText(u8("الشهر"));
    lblhmonth->setText(u8("الشهر"));
    lblyear->setText(u8("السنة"));
    lblhyear->setText(u8("السنة"));
    frawax->setTitle(u8("هلال أول/آخر الشهر"));
    optnew->setText(u8("هلال أول الشهر (مساء)"));
    optold->setText(u8("هلال آخر الشهر (صباحا)"));
    lblchange->setText(u8("اضغط على 'عرض' بعد التغيير"));
    lblchange2->setText(u8("اضغط على 'عرض' بعد التغيير"));
    fraref->setTitle(u8("الحسابات"));
    optgeo->setText(u8("حسابات مركزية  (مركز الأرض)"));
    opttopo->setText(u8("حسابات سطحية  (موقع الراصد)"));
    frawhend->setTitle(u8("يوم إجراء الحسابات"));
    frawhent->setTitle(u8("وقت إجراء الحسابات"));
    optbest->setText(u8("أفضل وقت"));
    optspe->setText(u8("وقت معين (توقيت محلي)"));
    lblh->setText(u8("ساعة"));
    lblm->setText(u8("دقيقة"));
    lblnote->setText(u8(" يرجى اختيار الدقة و التوقيت الصيفي من قائمة الخيارات، و اختيار الموقع "
                        "من قائمة الموقع"));
    // The '&' marks the access-key letter of each Arabic button caption.
    cmdcalc->setText(u8("اجراء ال&حسابات"));
    cmdmap->setText(u8("&رسم خارطة رؤية الهلال"));
    cmdclose->setText(u8("إ&غلاق"));

    // The layouts mirror themselves under right-to-left: the date fields read
    // day, month, year from the right, every caption sits left of its button.
    setLayoutDirection(Qt::RightToLeft);
    for (QGroupBox* frame : {fradate, frawax, fraref, frawhend, frawhent})
        frame->setLayoutDirection(Qt::RightToLeft);
    for (QRadioButton* o : findChildren<QRadioButton*>())
        dialogs::setRightToLeft(o, true);
    // Maximum horizontal size policy keeps these labels at their text's width instead of
    // stretching across the row.
    for (QLabel* l : {lblprev, lblchange, lblchange2, lblh, lblm})
        l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    dialogs::setRightToLeft(lblnote, true);
    // Called last because the sunrise or sunset wording depends on the crescent option restored
    // before this.
    setSunMoonCaptions();
}
