/*
 * Builds the panels through which the user opens a data source, picks a price-list template, ticks
 * models or types and reads the comparison result. The source and template panels run on a State
 * of 0 (closed), 1 (opening) and 2 (open), and their open and close buttons are set from it. A
 * source is an info and engine pair: both are created together, the info is handed to the engine
 * before it opens, and the engine is freed first. Ticks are kept as flag 0 on the data objects, so
 * other code can read the choice without the widgets. Changes are reported through Mode or the
 * callback members, which may be unset.
 */
#include "plugins/pricelist/ui/nuxostepframes.h"

#include "controls/sessionsorteditem.h"
#include "controls/zmessagedlg.h"
#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/ade/adeerrors.h"
#include "plugins/pricelist/ade/ademessages.h"
#include "plugins/pricelist/ade/adeuniformat.h"
#include "plugins/pricelist/adeui/adecomparebar.h"
#include "plugins/pricelist/adeui/adecomparegrid.h"
#include "plugins/pricelist/adeui/adecomponents.h"
#include "plugins/pricelist/adeui/adeobjectframe.h"
#include "plugins/pricelist/core/nuxodescribe.h"
#include "plugins/pricelist/core/nuxoengine.h"
#include "plugins/pricelist/core/nuxooptions.h"
#include "plugins/pricelist/core/nuxoshared.h"
#include "plugins/pricelist/ui/nuxodifferencefrm.h"
#include "plugins/pricelist/ui/nuxoexceloptionsfrm.h"
#include "plugins/pricelist/ui/nuxomainfrm.h"
#include "plugins/pricelist/ui/nuxouitext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QVBoxLayout>

#include <unistd.h>

namespace nuxo {

namespace {

constexpr quint32 kActionOpenExcel = 0x1110003D;
// Memory reckoned for one ticked model: 0x500000 is 5,242,880 bytes, or 5 MiB.
// ModelGridServices1Primary multiplies it by the number of ticks.
constexpr quint64 kMemoryPerModel = 0x500000;
constexpr int kFrameWidth = 250;

// The texts the language store may lack: (id, own id, Hungarian default).
struct TStepTextRec
{
    // Zero marks a row that is found by OwnId instead.
    int Id;
    // Zero means the row has no second id, so the built-in text is the direct default for Id.
    int OwnId;
    const char *Text;
};
// StepText takes the first matching row, so an id must not appear twice. The texts are decoded
// with fromUtf8, so the source has to stay in UTF-8.
const TStepTextRec kStepTexts[] = {
    {1100030, 9654030, "Forrás beállítások"},
    {1100031, 9654031, "Excel munkafüzet"},
    {1100032, 9654032, "Kereskedői adatbázis"},
    {1100033, 9654035, "Forrás részletei"},
    {1100095, 9654078, "Betöltés:%b%s"},
    {1100096, 9654060, "Összehasonlítás"},
    {1100098, 9654063, "Adatok betöltése"},
    {1100099, 9654071, "Adatok tárolása"},
    {1100101, 9654074, "Adatok törlése"},
    {1100102, 9654061, "Rendezés"},
    {1100104, 9654064, "Modellek beolvasása a munkafüzetből"},
    {1100105, 9654065, "Típusok beolvasása"},
    {1100107, 9654066, "Járművek felépítése"},
    {1100108, 9654062, "Járművek összehasonlítása"},
    {1100110, 9654068, "Eltérések tárolása"},
    {1100112, 9654069, "Járművek szinkronizálása"},
    {1100115, 9654072, "A munkafüzet adatainak feldolgozása"},
    {1100116, 9654070, "Adatok ellenőrzése"},
    {1100120, 9654007, "Forrás"},
    {1100121, 9654008, "Cél"},
    {1100122, 9654009, "Forrás (régi árlista)"},
    {1100123, 9654010, "Cél (új árlista)"},
    {1100136, 9654002, "A munkafüzetben nincsenek meg az árlista makrói (GetScriptVersion)."},
    {1100138, 9654015, "A forrás nem érhető el: %s"},
    {1100141, 9654001, "A munkafüzet már meg van nyitva a másik oldalon. Ugyanaz a dokumentum nem lehet egyszerre forrás és cél."},
    {1100143, 9654016, "A tárolás nem sikerült: %s"},
    {1100144, 9654017, "Az eltérések tárolása befejeződött."},
    {1100147, 9654003, "A munkafüzet makróinak verziója %s, a program a(z) %s verziót támogatja."},
    {1101206, 9654036, "Forrás beállításai"},
    {1101207, 9654033, "Megnyitás"},
    {1101208, 9654034, "Bezárás"},
    {1101211, 9654046, "Eltérések listája"},
    {1101212, 9654047, "Eltérések automatikus megjelenítése"},
    {1101213, 9654037, "Sablon"},
    {1101215, 9654038, "Árlista beállítások"},
    {1101224, 9654045, "Az összehasonlítás eredménye"},
    {1101235, 9654044, "Minden jármű egyezik az adatbázisban lévővel: nincs mit tárolni."},
    {1101242, 9654011, "Árlista munkafüzet"},
    {1101243, 9654012, "Árlista sablon"},
    {1101245, 9654073, "Excel munkafüzet megnyitása"},
    {1101248, 9654067, "A munkafüzet adatainak számlálása"},
    {1101249, 9654079, "%s elem megszámolva"},
    {1101251, 9654076, "Megszűnt: %s"},
    {1101252, 9654075, "Új: %s"},
    {1101253, 9654077, "Eltérő: %s"},
    {1101254, 9654004, "Nincs elég szabad memória több modell kiválasztásához, az utolsó kijelölés visszavonva."},
    {1101257, 9654018, "Az árlista sablon nem található: %s"},
    {1101259, 9654005, "%d típusos sablon"},
    {1101261, 9654014, "A(z) %s munkafüzet már be van olvasva. Beolvassa újra?"},
    {1101262, 9654013, "A források újbóli kiválasztása elveti az eddigi munkát. Folytatja?"},
    {1101276, 0, "Mutatott árak "},
    {1101279, 9654020, "Beolvassa újra a megváltozott fájlt? Figyelem, az Excel fájlban végzett változtatások csak az újbóli beolvasás után érhetők el!"},
    {1101290, 9654019, "Az Excel fájl megváltozott"},
    {1101291, 9654022, "Figyelem, nem változtatott az Excel fájlon, még mindig hibákat tartalmaz!%bÍgy folytatva hibás és/vagy kiszámíthatatlan eredmények születhetnek!%bBiztosan folytatja?"},
    {1101292, 9654021, "Nem történt változtatás"},
    {1101294, 9654041, "Árlista fajtája"},
    {1101303, 0, "Csereállomány"},
    {1101304, 0, "Exportálás"},
    {0, 9654006, "Tranzit sablon"},
    {0, 9654039, "Bruttó"},
    {0, 9654040, "Nettó"},
    {0, 9654042, "Normál"},
    {0, 9654043, "Tranzit"},
};

} // namespace

// Chains the defaults from the inside out. For 1100030 the built-in text is the default for
// 9654030, and that result is the default for 1100030. A row without Id, such as 9654006, or
// without OwnId, such as 1101276, needs one lookup. An id that is not in the table is looked up
// with an empty default.
QString StepText(int id)
{
    for (const TStepTextRec &rec : kStepTexts)
        if (rec.Id == id || (rec.Id == 0 && rec.OwnId == id)) {
            const QString text = QString::fromUtf8(rec.Text);
            return GetLangText(rec.Id ? rec.Id : rec.OwnId, rec.OwnId && rec.Id ? GetLangText(rec.OwnId, text, true) : text, true);
        }
    return GetLangText(id, QString(), true);
}

namespace {

QLabel *NamePanel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumHeight(28);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

QPushButton *FrameButton(QWidget *parent, const char *name, int id)
{
    auto *b = new QPushButton(StepText(id), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Inside a dialog Qt makes push buttons auto-default, so the Enter key could open or close a
    // document by accident.
    b->setAutoDefault(false);
    return b;
}

// The open and close buttons of a document, side by side; close is disabled at first.
void AddOpenCloseButtons(QWidget *box, QBoxLayout *layout, QPushButton *&open, QPushButton *&close)
{
    auto *buttons = new QHBoxLayout;
    open = FrameButton(box, "OpenSourceBtn", 1101207);
    close = FrameButton(box, "CloseSourceBtn", 1101208);
    // Nothing is open yet; both owners switch the button on again when their State reaches 2.
    close->setEnabled(false);
    buttons->addWidget(open);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

QPlainTextEdit *ModelsMemo(QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("ModelsMem"));
    memo->setReadOnly(true);
    // Being read-only would still allow focus and text selection; disabling the memo removes those
    // too.
    memo->setEnabled(false);
    return memo;
}

// Takes the name from a format expression evaluated against the object, so list entries show what
// the formatter yields for OBJECT_NAME and not a field read here.
QString ObjectNameText(ade::TADRoot *obj)
{
    ade::TADEUniversalFormater formatter;
    return formatter.FormatWith(QStringLiteral("$(OBJECT_NAME)"), obj);
}

// Multiplies the available physical pages by the page size, for example 262144 pages of 4096 bytes
// give 1 GiB. sysconf reports failure as -1, which ends up as 0 here, and with 0 the model
// selection refuses any tick.
quint64 SystemFreeMemory()
{
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long size = sysconf(_SC_PAGESIZE);
    // Both factors are widened before the multiplication, as a 32-bit long could not hold the
    // product for 4 GiB or more.
    return pages > 0 && size > 0 ? quint64(pages) * quint64(size) : 0;
}

} // namespace

// Returns a reference to the one shared reader, so assigning to the result replaces the memory
// source for all later checks. An empty function is allowed: the model selection then counts with
// 0 bytes free.
std::function<quint64()> &FreePhysicalMemory()
{
    static std::function<quint64()> reader = SystemFreeMemory;
    return reader;
}

// ---- data source ------------------------------------------------------------------------------

TDataSourceFrm::TDataSourceFrm(QWidget *parent, TZAMainFrmMode *mode) : QFrame(parent), Mode(mode)
{
    // The details box describes the open source's environment.
    RegisterNuxoPhrasers();
    setFixedWidth(kFrameWidth);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    SourceNamePnl = NamePanel(this, "SourceNamePnl");
    v->addWidget(SourceNamePnl);

    SourceSettingsBox = new QGroupBox(StepText(1100030), this);
    SourceSettingsBox->setObjectName(QStringLiteral("SourceSettingsBox"));
    auto *sv = new QVBoxLayout(SourceSettingsBox);
    // The button ids are the source kinds themselves, so CheckedKind can use the checked id
    // without a mapping.
    m_kinds = new QButtonGroup(this);
    // Connects clicked rather than toggled: setChecked does not emit it, so AutoOpenDatabase and
    // AdoptSource can check a button without notifying the mode or setting off a one-click open.
    auto radio = [&](const char *name, int id, int kind) {
        auto *r = new QRadioButton(StepText(id), SourceSettingsBox);
        r->setObjectName(QString::fromLatin1(name));
        m_kinds->addButton(r, kind);
        sv->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this] { SourceRBtnClick(); });
        return r;
    };
    SourceExcelRBtn = radio("SourceExcelRBtn", 1100031, skExcel);
    SourceCorbaRBtn = radio("SourceCorbaRBtn", 1100032, skDatabase);
    SourceCSVRBtn = radio("SourceCSVRBtn", 1101303, skCSV);
    AddOpenCloseButtons(SourceSettingsBox, sv, OpenSourceBtn, CloseSourceBtn);
    OpenSourceBtn->setEnabled(false);
    MessageLbl = new QLabel(SourceSettingsBox);
    MessageLbl->setObjectName(QStringLiteral("MessageLbl"));
    MessageLbl->setAlignment(Qt::AlignCenter);
    MessageLbl->setWordWrap(true);
    sv->addWidget(MessageLbl);
    v->addWidget(SourceSettingsBox);
    connect(OpenSourceBtn, &QPushButton::clicked, this, [this] { OpenSourceBtnClick(); });
    connect(CloseSourceBtn, &QPushButton::clicked, this, [this] { CloseSource(); });

    SourceDetailsBox = new QGroupBox(StepText(1100033), this);
    SourceDetailsBox->setObjectName(QStringLiteral("SourceDetailsBox"));
    auto *dv = new QVBoxLayout(SourceDetailsBox);
    InfoFrame = new ade::TADEBaseObjectFrame(SourceDetailsBox);
    InfoFrame->setObjectName(QStringLiteral("InfoFrame"));
    dv->addWidget(InfoFrame);
    v->addWidget(SourceDetailsBox, 1);

    SourceOptionsBox = new QGroupBox(StepText(1101206), this);
    SourceOptionsBox->setObjectName(QStringLiteral("SourceOptionsBox"));
    // The layout attaches itself to the box through its parent argument, so no pointer is needed.
    // The box stays empty until an Excel source is open.
    new QVBoxLayout(SourceOptionsBox);
    SourceOptionsBox->setMinimumHeight(70);
    v->addWidget(SourceOptionsBox);

    // The database is a source only inside the client.
    SourceCorbaRBtn->setVisible(PluginShared().RunningAsModule == 1);
    SourceCSVRBtn->setVisible(false);
    UpdateControls();
}

// Runs while the child widgets still exist, because QWidget deletes its children after this body.
// CloseSource may therefore still update the labels and buttons.
TDataSourceFrm::~TDataSourceFrm()
{
    CloseSource();
}

void TDataSourceFrm::SetCaption(const QString &caption)
{
    SourceNamePnl->setText(caption);
}

// Narrows the kinds on offer by role: -1 and 3 drop the database, 4 leaves just the exchange set.
// Excel and database buttons are hidden here but not shown again, so a frame is expected to get
// its role once. CreateSource and AutoOpenDatabase read the stored role later.
void TDataSourceFrm::SetRole(int role)
{
    Role = role;
    if (role == -1)
        SourceCorbaRBtn->setVisible(false);
    SourceCSVRBtn->setVisible(false);
    if (role == 3) {
        SourceCorbaRBtn->setVisible(false);
    } else if (role == 4) {
        SourceExcelRBtn->setVisible(false);
        SourceCorbaRBtn->setVisible(false);
        SourceCSVRBtn->setVisible(true);
    }
}

// Reads the buttons alone. The group returns -1 when nothing is checked, which becomes skNone;
// this works as long as the real kinds are positive numbers.
int TDataSourceFrm::CheckedKind() const
{
    const int id = m_kinds->checkedId();
    return id > 0 ? id : skNone;
}

// Unlike CheckedKind, falls back to the kind of the engine at hand when no button is checked, so
// an open source still has a kind to report.
int TDataSourceFrm::SelectedKind() const
{
    if (SourceCSVRBtn->isChecked())
        return skCSV;
    if (SourceCorbaRBtn->isChecked())
        return skDatabase;
    if (SourceExcelRBtn->isChecked())
        return skExcel;
    return m_engine ? m_engine->KindID() : skNone;
}

void TDataSourceFrm::SourceRBtnClick()
{
    const int kind = SelectedKind();
    if (kind == skNone)
        return;
    OpenSourceBtn->setEnabled(State == 0);
    // The mode hears of the new kind before a one-click open can start, so it can prepare for it.
    if (Mode)
        Mode->SourceKindChanged(this, kind);
    // click() does nothing on a disabled button, so with a source already open this line has no
    // effect.
    if (GlobalOptions().OHOneClickOpen)
        OpenSourceBtn->click();
}

// Here 0 stands for all three kinds, 1 for Excel, 2 for the database and 3 for the exchange set.
void TDataSourceFrm::EnableKinds(int which)
{
    SetKindsEnabled(which == 0 || which == 1, which == 0 || which == 2, which == 0 || which == 3, true);
}

// Uses the same numbers as EnableKinds except that 0 covers Excel and the database; the exchange
// set is switched off by an explicit 3.
void TDataSourceFrm::DisableKinds(int which)
{
    SetKindsEnabled(which == 0 || which == 1, which == 0 || which == 2, which == 3, false);
}

// Changes the chosen buttons and leaves the others as they are. With a source opening or open the
// call is ignored, since UpdateControls has switched all kinds off by then.
void TDataSourceFrm::SetKindsEnabled(bool excel, bool database, bool exchangeSet, bool on)
{
    if (State != 0)
        return;
    for (auto [button, chosen] : {std::pair{SourceExcelRBtn, excel}, std::pair{SourceCorbaRBtn, database},
                                  std::pair{SourceCSVRBtn, exchangeSet}})
        if (chosen)
            button->setEnabled(on);
    // A kind that cannot be chosen any more is not the chosen one either.
    if (QAbstractButton *checked = m_kinds->checkedButton(); checked && !checked->isEnabled()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for that one step.
        m_kinds->setExclusive(false);
        checked->setChecked(false);
        m_kinds->setExclusive(true);
        OpenSourceBtn->setEnabled(false);
    }
}

// Builds the matching info and engine for SourceKind, with the exchange set as the default case.
// The two are not connected yet: the user first chooses through the info, and OpenSource then
// passes it to the engine.
void TDataSourceFrm::CreateSource()
{
    switch (SourceKind) {
    case skExcel:
        m_info = std::make_unique<TExcelSourceInfo>(JobEngine);
        m_engine = std::make_unique<TExcelSourceEngine>();
        break;
    case skDatabase:
        m_info = std::make_unique<TDatabaseSourceInfo>(JobEngine);
        m_engine = std::make_unique<TDatabaseSourceEngine>();
        break;
    default:
        m_info = std::make_unique<TCSVSourceInfo>(JobEngine);
        m_engine = std::make_unique<TCSVSourceEngine>();
        break;
    }
    m_engine->Create();
    // A frame with role -1 has no place of its own in the import, so its engine works as an import
    // source. AdoptSource applies the same mapping.
    m_engine->Role = Role == -1 ? srImportSource : Role;
    m_engine->SetOwner(JobEngine);
}

void TDataSourceFrm::OpenSourceBtnClick()
{
    if (State != 0)
        return;
    SourceKind = CheckedKind();
    if (SourceKind == skNone)
        return;
    CreateSource();
    if (!TDataSourceEngine::TryChoose(m_info.get(), Role)) {
        // ResetSource returns at once in state 0, so the state is raised to let CloseSource
        // discard the pair just created. Without it a refused choice would leave the info and
        // engine behind.
        State = 1;
        CloseSource();
        return;
    }
    OpenSource();
}

// Moves from state 1 to 2 on success. The user error, halt and listed NUXO codes end here, while
// other codes are thrown on to the caller; on each of these failures the guard closes the source
// again.
void TDataSourceFrm::OpenSource()
{
    State = 1;
    ade::TADEProgressIndicator *progress = Mode ? Mode->Form()->Progress() : nullptr;
    ade::TADActionControl action(nullptr, JobEngine ? JobEngine->Progress : nullptr);
    if (progress) {
        // The form is shown by hand for the whole opening and hidden by the guard, so it should
        // not also appear by itself.
        progress->AutoShowForm = false;
        progress->ShowForm();
    }
    // Declared outside the try block, so it runs after the catch handlers. An error message
    // therefore appears while the source still counts as opening, and the clean-up follows when
    // the user has closed the message. It also runs when the default case throws on.
    auto finish = qScopeGuard([&] {
        action.EndAction();
        if (State != 2)
            CloseSource();
        if (progress)
            progress->HideForm();
    });
    try {
        const bool workbook = SourceKind == skExcel;
        if (workbook)
            action.Begin(kActionOpenExcel, RandomActionId(0, 99), 2, QStringLiteral("EXCELCOMM"));
        // In state 1 this disables both buttons and the kinds and shows the caption of the source,
        // so no second opening can be started from here.
        UpdateControls();
        if (workbook)
            action.StepValue(0);
        m_engine->SetInfo(m_info.get());
        if (workbook)
            action.StepValue(1);
        m_engine->Open();
        // Set after Open has returned; before that, the guard would take the source for a failed
        // one. The following update relies on it to fill in the environment and the options.
        State = 2;
        UpdateControls();
    } catch (const EUserError &) {
    } catch (const ade::EHalt &) {
    } catch (const ENUXOError &e) {
        switch (e.Code()) {
        case nuxoerr::SameSource:
            AppMessageDlg(StepText(1100141), mtError, mbOK);
            break;
        case nuxoerr::NoScript:
            AppMessageDlg(StepText(1100136), mtError, mbOK);
            break;
        case nuxoerr::UnsupportedScript:
            // The exception message fills the first place in the text, the version of the workbook
            // macros, and 1.87 the second, the supported one.
            AppMessageDlg(FormatArgs(StepText(1100147), {e.Message(), QStringLiteral("1.87")}), mtError, mbOK);
            break;
        // Ends without a message; the state is still 1, so the guard closes the source.
        case nuxoerr::NoBrand:
            break;
        default:
            throw;
        }
    }
}

void TDataSourceFrm::ResetSource()
{
    if (State == 0)
        return;
    // Cleared first, so that a nested call during the teardown returns immediately.
    State = 0;
    // The options frame was created with a pointer to the engine, so it must go while the engine
    // is still alive.
    delete OptionsFrame;
    OptionsFrame = nullptr;
    // The info frame shows the Environment owned by the engine and has to let go of it before the
    // engine is freed.
    InfoFrame->SetObject(nullptr);
    InfoFrame->RefreshNames();
    // The engine closes its document through the info, so the info goes last.
    TSourceEnginePtr engine = std::move(m_engine);
    // Both pointers leave the members before anything is destroyed, so code reached during the
    // closing finds an empty frame and not a half-destroyed engine.
    TSourceInfoPtr info = std::move(m_info);
    engine.reset();
    info.reset();
}

void TDataSourceFrm::CloseSource()
{
    ResetSource();
    UpdateControls();
}

// Derives the whole panel from State, so call it after each change of state. The part after the
// early return needs a fully open source, because it reads the engine's environment.
void TDataSourceFrm::UpdateControls()
{
    OpenSourceBtn->setEnabled(State == 0 && CheckedKind() != skNone);
    CloseSourceBtn->setEnabled(State == 2);
    for (QAbstractButton *b : m_kinds->buttons())
        b->setEnabled(State == 0);
    MessageLbl->setVisible(State != 0);
    MessageLbl->setText(State != 0 && m_info ? m_info->Caption() : QString());
    if (State != 2 || !m_engine)
        return;
    // Created once per open source; ResetSource clears the pointer, so the next workbook gets a
    // new frame. Other kinds fail the cast and leave the options box empty.
    if (!OptionsFrame)
        if (auto *excel = dynamic_cast<TExcelSourceEngine *>(m_engine.get()))
            OptionsFrame = CreateExcelOptionsFrame(excel, SourceOptionsBox);
    InfoFrame->SetObject(m_engine->Environment.get());
    InfoFrame->RefreshValues();
}

// Passes an open workbook on without closing it, so that another frame can take it over with
// AdoptSource. If the source is absent or not Excel, both arguments stay untouched, and the caller
// can test them for null.
void TDataSourceFrm::HandOverExcelSource(TSourceEnginePtr &engine, TSourceInfoPtr &info)
{
    if (!m_engine || !m_info || m_engine->KindID() != skExcel)
        return;
    engine = std::move(m_engine);
    info = std::move(m_info);
    // The loaded objects refer to this job's common data (make, taxes), which goes with the
    // job: they go first. The read range stays, and the next job builds its objects anew.
    engine->ClearData();
    engine->SetOwner(nullptr);
    // The members are already empty, so this resets the state and the widgets while the workbook
    // lives on with the caller.
    CloseSource();
}

// Takes over a pair that is already open, so it goes straight to state 2 without choosing or
// opening. If either half is missing, nothing changes.
void TDataSourceFrm::AdoptSource(TSourceEnginePtr engine, TSourceInfoPtr info)
{
    if (!engine || !info)
        return;
    // The engine is replaced before the info, in line with the rule that an engine needs its info
    // until it is gone.
    m_engine = std::move(engine);
    m_info = std::move(info);
    m_info->Owner = JobEngine;
    SourceKind = m_engine->KindID();
    State = 2;
    // Shows the kind without emitting clicked; an opening started from here would be wrong, as the
    // document is already open.
    SourceExcelRBtn->setChecked(true);
    m_engine->Role = Role == -1 ? srImportSource : Role;
    m_engine->SetOwner(JobEngine);
    UpdateControls();
}

// Opens the database without a click, but only for the import target, inside the client and with
// nothing open yet. In other cases it does nothing, so it can be called again.
void TDataSourceFrm::AutoOpenDatabase()
{
    if (Role != srImportTarget || PluginShared().RunningAsModule != 1 || State != 0)
        return;
    // OpenSourceBtnClick reads the kind from the buttons, so the button must be checked first.
    SourceCorbaRBtn->setChecked(true);
    OpenSourceBtnClick();
}

void TDataSourceFrm::NotifyKind()
{
    // Passes 0 where a click on a kind passes the selected kind.
    if (Mode)
        Mode->SourceKindChanged(this, 0);
}

// ---- price-list template -------------------------------------------------------------------------

TPLGSettingFrm::TPLGSettingFrm(QWidget *parent) : QFrame(parent)
{
    setFixedWidth(kFrameWidth);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    PLGNamePnl = NamePanel(this, "PLGNamePnl");
    v->addWidget(PLGNamePnl);
    auto *box = new QGroupBox(StepText(1101213), this);
    box->setObjectName(QStringLiteral("TemplateSettingsBox"));
    auto *bv = new QVBoxLayout(box);
    MessageLbl = new QLabel(box);
    MessageLbl->setObjectName(QStringLiteral("MessageLbl"));
    MessageLbl->setAlignment(Qt::AlignCenter);
    MessageLbl->setWordWrap(true);
    TypeCountLbl = new QLabel(box);
    TypeCountLbl->setObjectName(QStringLiteral("TypeCountLbl"));
    TypeCountLbl->setAlignment(Qt::AlignCenter);
    bv->addWidget(TypeCountLbl);
    AddOpenCloseButtons(box, bv, OpenSourceBtn, CloseSourceBtn);
    bv->addWidget(MessageLbl);
    v->addWidget(box);
    connect(OpenSourceBtn, &QPushButton::clicked, this, [this] { OpenSourceBtnClick(); });
    connect(CloseSourceBtn, &QPushButton::clicked, this, [this] { CloseSourceBtnClick(); });

    auto *options = new QGroupBox(StepText(1101215), this);
    options->setObjectName(QStringLiteral("TemplateOptionsBox"));
    auto *ov = new QVBoxLayout(options);
    // Radio buttons with the same parent exclude each other, so each pair gets its own group box
    // and the price type does not affect the list kind. The first button of a pair is the default,
    // checked before any handler is connected.
    auto group = [&](const char *name, int id, QRadioButton *&first, int firstId, const char *firstName,
                     QRadioButton *&second, int secondId, const char *secondName) {
        auto *g = new QGroupBox(StepText(id), options);
        g->setObjectName(QString::fromLatin1(name));
        auto *gv = new QVBoxLayout(g);
        first = new QRadioButton(StepText(firstId), g);
        first->setObjectName(QString::fromLatin1(firstName));
        second = new QRadioButton(StepText(secondId), g);
        second->setObjectName(QString::fromLatin1(secondName));
        gv->addWidget(first);
        gv->addWidget(second);
        first->setChecked(true);
        ov->addWidget(g);
    };
    group("ShownPriceTypeGrp", 1101276, GrossRBtn, 9654039, "GrossRBtn", NetRBtn, 9654040, "NetRBtn");
    group("PLKindRGrp", 1101294, NormalRBtn, 9654042, "NormalRBtn", TransitRBtn, 9654043, "TransitRBtn");
    v->addWidget(options);
    v->addStretch(1);
    for (QRadioButton *r : {GrossRBtn, NetRBtn})
        connect(r, &QRadioButton::clicked, this, [this] { ShownPriceTypeGrpClick(); });
    for (QRadioButton *r : {NormalRBtn, TransitRBtn})
        connect(r, &QRadioButton::clicked, this, [this] { PLKindRGrpClick(true); });
    // Brings the buttons and labels to the closed state; TemplateNumber decides whether the type
    // count is visible.
    ResetTemplate();
}

// The mode frees its frames before its engine: the template unregisters itself as it goes.
TPLGSettingFrm::~TPLGSettingFrm() = default;

bool TPLGSettingFrm::TransitChosen() const
{
    return TransitRBtn->isChecked();
}

// The empty name leaves the choice of file to the template engine. The callback also runs after a
// cancelled choice, so it does not by itself mean that a template is open.
void TPLGSettingFrm::OpenSourceBtnClick()
{
    OpenTemplate(QString());
    if (OnTemplateOpened)
        OnTemplateOpened();
}

void TPLGSettingFrm::CloseSourceBtnClick()
{
    if (State == 2)
        CloseTemplate();
}

// For a normal list the type count is the template number: with 3 types, template 3 is loaded. For
// a transit list the count is just stored, and PLKindRGrpClick uses it when the user goes back to
// normal.
void TPLGSettingFrm::SetTypeCount(int count)
{
    TypeCount = count;
    if (TransitChosen())
        return;
    TemplateNumber = count;
    LoadTemplate();
}

// Hands the chosen price type to the template, 1 for net and 0 for gross. Without a template
// nothing is lost, because OpenTemplate calls this again for the new engine.
void TPLGSettingFrm::ShownPriceTypeGrpClick()
{
    if (TemplateEngine)
        TemplateEngine->PriceType = NetRBtn->isChecked() ? 1 : 0;
}

// A click by the user changes the template number and loads the template for it. OpenTemplate
// passes false to set the kind alone; with true it would call LoadTemplate from within itself and
// start over.
void TPLGSettingFrm::PLKindRGrpClick(bool byUser)
{
    TemplateNumber = TransitChosen() ? -1 : TypeCount;
    if (byUser)
        LoadTemplate();
    // Tested after the loading, which may have replaced the engine or left none.
    if (TemplateEngine)
        TemplateEngine->SetTemplateKind(TransitChosen() ? 1 : 0);
}

// TemplateNumber is -1 for transit, 0 for no template and otherwise the number of types. The old
// template is closed first, because OpenTemplate does nothing unless the state is 0.
void TPLGSettingFrm::LoadTemplate()
{
    CloseTemplate();
    if (TemplateNumber == 0)
        return;
    TypeCountLbl->setText(TemplateNumber == -1 ? StepText(9654006)
                                               : FormatArgs(StepText(1101259), {QString::number(TemplateNumber)}));
    QString fileName;
    // Looks up the file remembered for this number. If there is none, the panel stays closed and
    // the user can pick a file with the open button.
    GlobalOptions().GetPTName(TemplateNumber, fileName);
    if (!fileName.isEmpty())
        OpenTemplate(fileName);
    UpdateButtons();
}

void TPLGSettingFrm::OpenTemplate(const QString &fileName)
{
    if (State != 0)
        return;
    State = 1;
    UpdateButtons();
    try {
        TemplateEngine = std::make_unique<TTemplateSourceEngine>(JobEngine);
        TemplateEngine->ChooseFile(fileName);
        // The name comes from the engine and not from the argument, which is empty when the user
        // has picked the file.
        MessageLbl->setText(QFileInfo(TemplateEngine->FileName).fileName());
        // Remembers the file under the current number, so LoadTemplate can reopen it: a file
        // chosen with 5 types comes back when the count is 5 again.
        GlobalOptions().SetPTName(TemplateNumber, TemplateEngine->FileName);
        State = 2;
        UpdateButtons();
        // A new engine knows nothing of the radio buttons, so both settings are passed on once it
        // is open.
        ShownPriceTypeGrpClick();
        PLKindRGrpClick(false);
    } catch (const ENUXOError &e) {
        if (e.Code() == nuxoerr::TemplateCancelled)
            ResetTemplate();
    }
}

void TPLGSettingFrm::CloseTemplate()
{
    // The job must stop using the template before ResetTemplate frees it.
    if (JobEngine && JobEngine->Template)
        JobEngine->SetTemplate(nullptr);
    ResetTemplate();
}

void TPLGSettingFrm::ResetTemplate()
{
    // Freed, the template leaves the engine (which then has none).
    TemplateEngine.reset();
    State = 0;
    UpdateButtons();
}

// In state 1 both buttons are off, so the template can be neither opened twice nor closed halfway.
void TPLGSettingFrm::UpdateButtons()
{
    OpenSourceBtn->setEnabled(State == 0);
    CloseSourceBtn->setEnabled(State == 2);
    MessageLbl->setVisible(State != 0);
    TypeCountLbl->setVisible(TemplateNumber != 0);
}

// ---- model selection ----------------------------------------------------------------------------

TModelSelectFrm::TModelSelectFrm(QWidget *parent) : QFrame(parent)
{
    auto *v = new QVBoxLayout(this);
    ModelGrid = new ade::TADECompareGrid(this);
    ModelGrid->setObjectName(QStringLiteral("ModelGrid"));
    ModelGrid->SetColumnMode(ade::cmOneColumn);
    ModelGrid->EmptyGridMessage.LanguageID = 1101267;
    ModelGrid->EmptyGridMessage.DefCaption = QStringLiteral("Nincs megjeleníthető adat.");
    AddSyncIconsService(ModelGrid);
    ade::TADECompareGridService *check = ModelGrid->AddService();
    check->SetServiceType(ade::stCheckBox);
    check->SetActive(true);
    check->OnPrimary = [this](ade::TADECompareGridService *, ade::TADCompareObject *row) { ModelGridServices1Primary(row); };
    // Rows that exist only on the right start hidden, while the control below is given that row
    // type too.
    ModelGrid->SetVisibleRows({ade::rtEqual, ade::rtLeftOnly});
    v->addWidget(ModelGrid, 1);
    ADECompareGridVisualControl1 = new ade::TADECompareGridVisualControl(this);
    ADECompareGridVisualControl1->setObjectName(QStringLiteral("ADECompareGridVisualControl1"));
    ADECompareGridVisualControl1->setFixedHeight(32);
    ADECompareGridVisualControl1->SetVisibleButtons({ade::rtEqual, ade::rtLeftOnly, ade::rtRightOnly});
    ADECompareGridVisualControl1->SetCompareGrid(ModelGrid);
    v->addWidget(ADECompareGridVisualControl1);
}

void TModelSelectFrm::SetCompareObject(ade::TADCompareObject *compare)
{
    CompareObject = compare;
    ModelGrid->SetCompareObject(compare);
    ModelGrid->viewport()->update();
}

// Recounts all ticks on each click, compares their memory need with what is free and takes back
// one tick if it does not fit. With 1 GiB free, 204 models need 1020 MiB and pass; the 205th
// raises this to 1025 MiB and is refused.
void TModelSelectFrm::ModelGridServices1Primary(ade::TADCompareObject *toggled)
{
    const quint64 free = FreePhysicalMemory() ? FreePhysicalMemory()() : 0;
    int count = 0;
    for (int i = 0; CompareObject && i < CompareObject->ChildCount(); ++i) {
        ade::TADCompareObject *child = CompareObject->Child(i);
        if (child && child->GetFlag(0) > 0)
            ++count;
    }
    if (count > 0 && quint64(count) * kMemoryPerModel > free) {
        // The tick just made is the one refused, wherever its model stands in the list.
        ade::TADCompareObject *refused = toggled && toggled->GetFlag(0) > 0 ? toggled : nullptr;
        // Without a usable toggled row the last ticked one is taken. The count is above zero, so
        // the search finds one and refused is not null below.
        for (int i = CompareObject->ChildCount() - 1; !refused && i >= 0; --i)
            if (CompareObject->Child(i) && CompareObject->Child(i)->GetFlag(0) > 0)
                refused = CompareObject->Child(i);
        AppMessageDlg(StepText(1101254), mtError, mbOK);
        refused->SetFlag(0, 0);
        ModelGrid->viewport()->update();
        // One tick has been removed, so the callback gets the corrected number without a second
        // count.
        --count;
    }
    if (OnSelectionChanged)
        OnSelectionChanged(count);
}

// Replaces the content of the list with the names of the ticked rows, in row order. An absent
// compare object gives an empty list.
void TModelSelectFrm::CollectSelectedModelNames(QStringList &list) const
{
    list.clear();
    for (int i = 0; CompareObject && i < CompareObject->ChildCount(); ++i) {
        ade::TADCompareObject *child = CompareObject->Child(i);
        if (!child || child->GetFlag(0) <= 0)
            continue;
        // The object on side 1 is preferred, and side 2 serves rows that have nothing on side 1.
        ade::TADObject *obj = child->Sides() == 3 || child->Obj(1) ? child->Obj(1) : child->Obj(2);
        if (auto *model = dynamic_cast<TVchModel *>(obj))
            list << model->Name();
        else if (obj)
            list << obj->ObjectName();
    }
}

// ---- model and types --------------------------------------------------------------------------------

namespace {
constexpr int kObjectRole = Qt::UserRole + 1;

// Gets back the object stored in the item, or null for no item. The pointer passes through void,
// which loses its type, so it must be stored as a TADObject pointer and not as one to a derived
// class. The item does not own the object.
ade::TADObject *ItemObject(const QListWidgetItem *item)
{
    return item ? static_cast<ade::TADObject *>(item->data(kObjectRole).value<void *>()) : nullptr;
}
} // namespace

TZAModelTypeSelectFrm::TZAModelTypeSelectFrm(QWidget *parent) : QFrame(parent)
{
    auto *v = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("Splitter1"));
    ModelList = new QListWidget(split);
    ModelList->setObjectName(QStringLiteral("ModelList"));
    // Models are sorted by the list; the types below keep the order of their array.
    ModelList->setSortingEnabled(true);
    TypeList = new QListWidget(split);
    TypeList->setObjectName(QStringLiteral("TypeList"));
    split->addWidget(ModelList);
    split->addWidget(TypeList);
    v->addWidget(split);
    connect(ModelList, &QListWidget::itemSelectionChanged, this, [this] { FillTypes(); });
    // itemChanged also fires for changes made by code, so FillTypes raises m_filling to avoid a
    // report for an incomplete list.
    connect(TypeList, &QListWidget::itemChanged, this, [this] {
        if (!m_filling)
            TypeListClickCheck();
    });
}

void TZAModelTypeSelectFrm::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // Each resize splits the height evenly again, which discards a position set by dragging. The
    // remainder goes to the lower list: 301 pixels become 150 and 151.
    if (auto *split = findChild<QSplitter *>())
        split->setSizes({height() / 2, height() - height() / 2});
}

void TZAModelTypeSelectFrm::SetModels(ade::TADArray *models)
{
    Models = models;
    // Clearing the list would otherwise signal a changed selection and run FillTypes in the middle
    // of the exchange.
    const QSignalBlocker block(ModelList);
    ModelList->clear();
    for (int i = 0; models && i < models->Count(); ++i) {
        ade::TADObject *model = models->Items(i);
        auto *item = new TSessionSortedListItem(ObjectNameText(model));
        item->setData(kObjectRole, QVariant::fromValue<void *>(model));
        ModelList->addItem(item);
    }
}

// Rebuilds the type list for the selected model with all types ticked. Types is emptied first, so
// it stays null if there is no model or no job.
void TZAModelTypeSelectFrm::FillTypes()
{
    Types = nullptr;
    m_filling = true;
    TypeList->clear();
    const QList<QListWidgetItem *> selected = ModelList->selectedItems();
    auto *model = selected.isEmpty() ? nullptr : dynamic_cast<TVchModel *>(ItemObject(selected.first()));
    if (model && JobEngine) {
        Types = JobEngine->TypesOfModel(model);
        for (int i = 0; Types && i < Types->Count(); ++i) {
            ade::TADObject *type = Types->Items(i);
            auto *item = new TSessionSortedListItem(ObjectNameText(type));
            item->setData(kObjectRole, QVariant::fromValue<void *>(type));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            TypeList->addItem(item);
        }
    }
    m_filling = false;
    // Reports the new ticks once after filling. Without a model nothing is reported here, so
    // ClearModelSelection does it itself.
    if (model)
        TypeListClickCheck();
}

// Blocks the list's signals while selection and current item are cleared, then refills once and
// reports a count of 0.
void TZAModelTypeSelectFrm::ClearModelSelection()
{
    {
        const QSignalBlocker block(ModelList);
        ModelList->clearSelection();
        ModelList->setCurrentItem(nullptr);
    }
    FillTypes();
    TypeListClickCheck();
}

// Does more than count: it copies each tick into flag 0 of its type object, 1 for ticked and 0 for
// not. Keep that in mind before dropping a call whose result seems unneeded.
int TZAModelTypeSelectFrm::GetSelectionCount()
{
    int count = 0;
    for (int i = 0; i < TypeList->count(); ++i) {
        QListWidgetItem *item = TypeList->item(i);
        const bool ticked = item->checkState() == Qt::Checked;
        if (ade::TADObject *type = ItemObject(item))
            type->SetFlag(0, ticked ? 1 : 0);
        count += ticked ? 1 : 0;
    }
    return count;
}

void TZAModelTypeSelectFrm::TypeListClickCheck()
{
    // The count, and with it the copying of the ticks to the types, takes place when a callback is
    // set.
    if (OnSelectionChanged)
        OnSelectionChanged(GetSelectionCount());
}

// ---- compare result ---------------------------------------------------------------------------------

TZADiffOptionsFrame::TZADiffOptionsFrame(QWidget *parent) : QFrame(parent)
{
    RegisterNuxoPhrasers();
    auto *v = new QVBoxLayout(this);
    ErrorPnl = new QFrame(this);
    ErrorPnl->setObjectName(QStringLiteral("ErrorPnl"));
    ErrorPnl->setFrameShape(QFrame::StyledPanel);
    auto *ev = new QVBoxLayout(ErrorPnl);
    ErrorLbl = new QLabel(StepText(1101235), ErrorPnl);
    ErrorLbl->setObjectName(QStringLiteral("ErrorLbl"));
    ErrorLbl->setWordWrap(true);
    ev->addWidget(ErrorLbl);
    ErrorPnl->hide();
    v->addWidget(ErrorPnl);
    auto *sum = new QLabel(StepText(1101224), this);
    sum->setObjectName(QStringLiteral("ResultSumLbl"));
    v->addWidget(sum);
    SumView = new ade::TADEBaseObjectFrame(this);
    SumView->setObjectName(QStringLiteral("SumView"));
    SumView->setMinimumHeight(40);
    v->addWidget(SumView);
    auto *h = new QHBoxLayout;
    ShowDiffBtn = FrameButton(this, "ShowDiffBtn", 1101211);
    AutoShowDiffChk = new QCheckBox(StepText(1101212), this);
    AutoShowDiffChk->setObjectName(QStringLiteral("AutoShowDiffChk"));
    AutoShowDiffChk->setChecked(GlobalOptions().DLAutoShowDifForm);
    h->addWidget(ShowDiffBtn);
    h->addWidget(AutoShowDiffChk);
    h->addStretch(1);
    v->addLayout(h);
    ModelsMem = ModelsMemo(this);
    v->addWidget(ModelsMem, 1);
    connect(ShowDiffBtn, &QPushButton::clicked, this, [this] { ShowDifferenceList(); });
    // The check box writes straight to the global options, from which the next frame takes its
    // initial state.
    connect(AutoShowDiffChk, &QCheckBox::clicked, this,
            [this] { GlobalOptions().DLAutoShowDifForm = AutoShowDiffChk->isChecked(); });
}

// Call it when the comparison is finished. Without a job or a result the summary is given null and
// the notice stays hidden.
void TZADiffOptionsFrame::ShowResult()
{
    TCompareResultBrowser *result = JobEngine ? JobEngine->ResultBrowser.get() : nullptr;
    SumView->SetObject(result);
    SumView->RefreshValues();
    // The notice that there is nothing to store belongs to the client and appears when all
    // vehicles match: 12 equal of 12 show it, 11 of 12 do not. An empty comparison, 0 of 0, counts
    // as equal as well.
    ErrorPnl->setVisible(PluginShared().RunningAsModule == 1 && result && result->EqualCount == result->Total);
    if (AutoShowDiffChk->isChecked())
        ShowDifferenceList();
}

void TZADiffOptionsFrame::ShowDifferenceList()
{
    if (!JobEngine)
        return;
    // The mode lives on the stack, so the window must have finished with it by the time the call
    // returns.
    TVehicleListDFMode mode;
    ShowDifferenceWindow(&mode, JobEngine->VehiclesCompare);
}

TSyncResFrame::TSyncResFrame(QWidget *parent) : QFrame(parent)
{
    auto *v = new QVBoxLayout(this);
    SyncResLbl = new QLabel(this);
    SyncResLbl->setObjectName(QStringLiteral("SyncResLbl"));
    SyncResLbl->setWordWrap(true);
    SyncResLbl->setAlignment(Qt::AlignCenter);
    v->addWidget(SyncResLbl);
    ModelsMem = ModelsMemo(this);
    v->addWidget(ModelsMem, 1);
}

TExportSumFrm::TExportSumFrm(QWidget *parent) : QFrame(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ExportSumFrm"));
    // An empty page of the work area: no border of its own, no margin.
    setFrameShape(QFrame::NoFrame);
    setLineWidth(0);
    setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("Export"), this);
    label->hide();
}

} // namespace nuxo
