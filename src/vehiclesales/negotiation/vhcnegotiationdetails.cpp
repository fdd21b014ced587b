/*
 * Runs the negotiation editor: a header and up to fifteen section frames that work on the tables
 * of the shared TdmVhcNegotiation instance. OpenVhcNegotiationDetails() locks the record and
 * creates the window, whose constructor loads the data; ZFormShowModal() then builds the sections.
 * Header edits go through StoreHeader() to MarkNegotiationModified(), which enables the save
 * button, and that button's enabled state serves as the mark of unsaved changes. btnSaveClick()
 * switches between viewing and editing and calls SaveNegotiation(), which checks first, then
 * writes the head and after it the dependent rows. Changes of mode, record or layout rebuild the
 * section frames, so a frame pointer must not be kept across them.
 */
#include "vehiclesales/negotiation/vhcnegotiationdetails.h"

#include "admin/worker.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zdbgrid.h"
#include "controls/zmessagedlg.h"
#include "crm/weeklyplan.h"
#include "documents/prefixes/prefixchooser.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/customerpdp.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "vehiclesales/negotiation/vhcneghistory.h"
#include "vehiclesales/negotiation/vhcneglms.h"
#include "vehiclesales/negotiation/vhcnegrows.h"
#include "vehiclesales/negotiation/vhcnegsections.h"
#include "vehiclesales/negotiation/vhcnegversions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// One row describes a section in both layouts: panel names its frame in the scrolling column and
// height is the minimum height there, while tab names its page in the tab layout. The caption is
// the text handed to the language lookup together with textId.
struct TNegSection
{
    const char *button;
    int textId;
    const char *caption;
    const char *panel;
    int height;
    const char *tab;
};

// The fifteen sections in their fixed order.
const TNegSection kNegSections[TfrmVhcNegotiationDetails::SectionCount] = {
    {"btnCustomer", 4000601, "Partner", "pnlCustomer", 150, "tsCustomer"},
    {"btnContact", 4000602, "Kapcsolat", "pnlContact", 150, "tsContact"},
    {"btnLMS", 2060361, "LMS", "pnlLMS", 480, "tsLMS"},
    {"btnCRM", 4300583, "CRM", "pnlCRM", 320, "tsCRM"},
    {"btnMedia", 4000603, "Média", "pnlMedia", 320, "tsMedia"},
    {"btnFinancing", 4000604, "Finanszírozás", "pnlFinancing", 450, "tsFinancing"},
    {"btnVehicle", 4000605, "Járművek", "pnlVehicle", 450, "tsVehicle"},
    {"btnCompensation", 4000606, "Beszámítás", "pnlCompensation", 480, "tsCompensation"},
    {"btnTestDrive", 4000607, "Tesztvezetés", "pnlTestDrive", 250, "tsTestDrive"},
    {"btnMemo", 4000608, "Megjegyzés", "pnlMemo", 250, "tsMemo"},
    {"btnTask", 4000609, "Feladatok", "pnlTask", 250, "tsTask"},
    {"btnAttachment", 4000610, "Mellékletek", "pnlAttachment", 250, "tsAttachment"},
    {"btnBid", 4000611, "Árajánlatok", "pnlBid", 250, "tsBid"},
    {"btnSales", 4200066, "Ügyletek", "pnlSales", 250, "tsSales"},
    {"btnStatus", 4000612, "Státusz", "pnlStatus", 150, "tsStatus"},
};

// These values index kNegSections, m_sectionButtons and m_frames, so their order must match the
// table above. OpenVhcNegotiationDetails() also relies on it with plain numbers: 4 is the media
// section and 7 the trade-in section.
enum { secCustomer, secContact, secLMS, secCRM, secMedia, secFinancing, secVehicle, secCompensation, secTestDrive,
       secMemo, secTask, secAttachment, secBid, secSales, secStatus };

// Taking and releasing a lock must name the same table, or the release would miss the lock; the
// places that do either share this constant.
const char kLockTable[] = "VHC_NEGOTIATION";

TdmVhcNegotiation *ndDm()
{
    return TdmVhcNegotiation::Instance();
}

// Null means that there is no record to work on: no data module, a closed table or no row. The
// methods below use this as their test for whether the window has data.
TZMemTable *ndHead()
{
    TdmVhcNegotiation *m = ndDm();
    return m && m->mdVHC_NEGOTIATION->Active() && !m->mdVHC_NEGOTIATION->IsEmpty() ? m->mdVHC_NEGOTIATION : nullptr;
}

// Without a head row or the column the result is an invalid variant, which reads as null, as 0 and
// as an empty text. An id of 0 from here therefore covers a missing head too.
QVariant ndHeadValue(const char *column)
{
    TZMemTable *head = ndHead();
    const TField *f = head ? head->FindField(QLatin1String(column)) : nullptr;
    return f ? f->Value() : QVariant();
}

// Expects a head that is not null and already in Edit(). A column the table lacks is skipped
// silently.
void ndSetField(TZMemTable *head, const char *column, const QVariant &value)
{
    if (TField *f = head->FindField(QLatin1String(column)))
        f->SetValue(value);
}

QString ndText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// This switch decides four things that belong together: the section's button, its frame, and the
// loading and writing of the lead data. Without the shell module it is off.
bool lsLms()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QStringLiteral("use_fordcz_lms"));
}

// Falls back to the login name when the user has no display name; the text goes into the worker
// fields and into the modification stamp.
QString ndLoggedName()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return QString();
    const QString display = dm->LoggedUserData().displayname;
    return display.isEmpty() ? dm->LoggedUserData().username : display;
}

} // namespace

// Builds the controls, connects them, and then loads the record; the section frames are not
// created here but in ZFormShowModal(). The caller must already hold the lock of an existing
// record.
TfrmVhcNegotiationDetails::TfrmVhcNegotiationDetails(QWidget *owner, const TVhcNegotiationOpen &request,
                                                     int prefixId, const QString &prefix)
    : TZForm(owner), m_vehicleKind(request.vehicleKind), m_dataController(request.dataController), m_id(request.id),
      m_guid(request.guid), m_serial(request.serialNumber), m_mode(request.mode), m_readOnly(request.readOnly),
      m_prefixId(prefixId), m_prefix(prefix), m_startSection(request.startSection)
{
    setObjectName(QStringLiteral("frmVhcNegotiationDetails"));
    setWindowTitle(ndText(4200021, "Tárgyalási napló"));
    resize(1100, 800);
    // OpenVhcNegotiationDetails() took the lock before creating the window, so an existing id
    // means that this window owns it and has to release it. A new record has no id and no lock
    // yet.
    m_locked = m_id >= 1;
    auto *main = new QVBoxLayout(this);

    // Function buttons.
    auto *buttons = new QHBoxLayout;
    btnFunctions = new QToolButton(this);
    btnFunctions->setObjectName(QStringLiteral("btnFunctions"));
    btnFunctions->setText(ndText(4200121, "&Státuszok"));
    btnFunctions->setPopupMode(QToolButton::InstantPopup);
    pmnFunctions = new QMenu(btnFunctions);
    btnFunctions->setMenu(pmnFunctions);
    // The last number is the page that ShowStatusAction() opens in the status section; it does not
    // follow the menu order, as page 4 stands before page 3. An entry without a name becomes a
    // separator.
    const struct
    {
        const char *name;
        int id;
        const char *text;
        int page;
    } items[] = {{"miFunctionsLive", 99999, "Státusz - Élő", 1},
                 {nullptr, 0, nullptr, 0},
                 {"miFunctionsRealize", 99999, "Státusz állítás - Realizálás", 2},
                 {"miFunctionsCancel", 99999, "Státusz állítás - Elállás", 4},
                 {"miFunctionsDelay", 99999, "Státusz állítás - Elhalasztás", 3},
                 {"miFunctionsDelete", 99999, "Státusz állítás - Törlés", 5},
                 {"miFunctionsClose", 99999, "Státusz állítás - Lezárás", 6}};
    for (const auto &i : items) {
        if (!i.name) {
            pmnFunctions->addSeparator();
            continue;
        }
        QAction *a = pmnFunctions->addAction(ndText(i.id, i.text));
        a->setObjectName(QLatin1String(i.name));
        // The action is triggered long after the loop has ended, so the lambda captures the number
        // itself and not the loop's reference into this local array.
        const int page = i.page;
        connect(a, &QAction::triggered, this, [this, page] { ShowStatusAction(page); });
    }
    auto button = [this](const char *name, int id, const char *text) {
        auto *b = new QPushButton(ndText(id, text), this);
        b->setObjectName(QLatin1String(name));
        // In a dialog an auto-default button takes the Enter key. Enter is needed in
        // keyPressEvent(), where it opens the focused task, bid or deal.
        b->setAutoDefault(false);
        return b;
    };
    btnPrevious = button("btnPrevious", 4000516, "Előző");
    btnNext = button("btnNext", 4000517, "Következő");
    btnSave = button("btnSave", 4000520, "&Mentés");
    btnClose = button("btnClose", 1010152, "&Kilépés");
    btnRevisionHistory = button("btnRevisionHistory", 99999, "&Verzió történet");
    btnReports = button("btnReports", 9000653, "&Riportok");
    btnNewRevision = button("btnNewRevision", 99999, "Ú&j verzió");
    btnEventHistory = button("btnEventHistory", 99999, "&Eseménynapló");
    buttons->addWidget(btnFunctions);
    for (QPushButton *b : {btnPrevious, btnNext, btnSave, btnRevisionHistory, btnReports, btnNewRevision,
                           btnEventHistory})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    main->addLayout(buttons);

    // Header.
    pnlHeader = new QWidget(this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    auto *header = new QHBoxLayout(pnlHeader);
    ebSerialNumber = new QLineEdit(pnlHeader);
    ebSerialNumber->setObjectName(QStringLiteral("ebSerialNumber"));
    ebSerialNumberRevision = new QLineEdit(pnlHeader);
    ebSerialNumberRevision->setObjectName(QStringLiteral("ebSerialNumberRevision"));
    ebSerialNumberRevision->setMaximumWidth(50);
    ebNegotiationCustomer = new QLineEdit(pnlHeader);
    ebNegotiationCustomer->setObjectName(QStringLiteral("ebNegotiationCustomer"));
    for (QLineEdit *e : {ebSerialNumber, ebSerialNumberRevision, ebNegotiationCustomer})
        e->setReadOnly(true);
    TdmVhcNegotiation *m = ndDm();
    // -1 stands for nothing chosen. ShowHeaderFromRecord() maps a null column to it and
    // StoreHeader() maps it back to null, so the three places have to agree.
    auto lookup = [this](const char *name, QWidget *parent, TDataSource *source) {
        auto *c = new TZDBLookupComboBox(parent);
        c->setObjectName(QLatin1String(name));
        c->SetListSource(source);
        c->SetKeyField(QStringLiteral("ID"));
        c->SetListField(QStringLiteral("DESCRIPTION"));
        c->SetNullValue(-1);
        c->SetKeyValue(-1);
        return c;
    };
    dblcmbStatus = lookup("dblcmbStatus", pnlHeader, m ? m->dsVHC_NEG_STATUS : nullptr);
    // The status is not picked in the header: code sets it through ApplyNegotiationStatus() or
    // from the record.
    dblcmbStatus->setEnabled(false);
    dblcmbSubStatus = lookup("dblcmbSubStatus", pnlHeader, m ? m->dsVHC_NEG_SUBSTATUS : nullptr);
    lbStatus = new QLabel(ndText(1000803, "Állapot"), pnlHeader);
    lbSubStatus = new QLabel(ndText(99999, "Alstátusz"), pnlHeader);
    header->addWidget(new QLabel(ndText(1003102, "Sorszám"), pnlHeader));
    header->addWidget(ebSerialNumber);
    header->addWidget(new QLabel(QStringLiteral("/"), pnlHeader));
    header->addWidget(ebSerialNumberRevision);
    header->addWidget(lbStatus);
    header->addWidget(dblcmbStatus);
    header->addWidget(lbSubStatus);
    header->addWidget(dblcmbSubStatus);
    header->addWidget(new QLabel(ndText(99999, "Tárgyaló fél"), pnlHeader));
    header->addWidget(ebNegotiationCustomer, 1);
    main->addWidget(pnlHeader);

    pnlTitle = new QWidget(this);
    pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    auto *title = new QHBoxLayout(pnlTitle);
    cmbeSalesman = new TZComboEdit(pnlTitle);
    cmbeSalesman->setObjectName(QStringLiteral("cmbeSalesman"));
    cmbeAdministrator = new TZComboEdit(pnlTitle);
    cmbeAdministrator->setObjectName(QStringLiteral("cmbeAdministrator"));
    ebTitle = new QLineEdit(pnlTitle);
    ebTitle->setObjectName(QStringLiteral("ebTitle"));
    ebTitle->setReadOnly(true);
    dblcmbState = lookup("dblcmbState", pnlTitle, m ? m->dsVHC_NEG_STATE : nullptr);
    dblcmbState->setEnabled(false);
    lbSalesman = new QLabel(ndText(99999, "Értékesítő"), pnlTitle);
    lbAdministrator = new QLabel(ndText(99999, "Adminisztrátor"), pnlTitle);
    lbState = new QLabel(ndText(1000803, "Állapot"), pnlTitle);
    grpbDisplayType = new QGroupBox(pnlTitle);
    grpbDisplayType->setObjectName(QStringLiteral("grpbDisplayType"));
    grpbDisplayType->setToolTip(ndText(99999, "Megjelenítés"));
    auto *display = new QHBoxLayout(grpbDisplayType);
    rbtnDisplayTypeHorizontal = new QRadioButton(QStringLiteral("V"), grpbDisplayType);
    rbtnDisplayTypeHorizontal->setObjectName(QStringLiteral("rbtnDisplayTypeHorizontal"));
    rbtnDisplayTypeHorizontal->setToolTip(ndText(99999, "Vízszintes"));
    rbtnDisplayTypeVertical = new QRadioButton(QStringLiteral("F"), grpbDisplayType);
    rbtnDisplayTypeVertical->setObjectName(QStringLiteral("rbtnDisplayTypeVertical"));
    rbtnDisplayTypeVertical->setToolTip(ndText(99999, "Függőleges"));
    rbtnDisplayTypeVertical->setChecked(true);
    display->addWidget(rbtnDisplayTypeHorizontal);
    display->addWidget(rbtnDisplayTypeVertical);
    title->addWidget(lbSalesman);
    title->addWidget(cmbeSalesman, 1);
    title->addWidget(lbAdministrator);
    title->addWidget(cmbeAdministrator, 1);
    title->addWidget(new QLabel(ndText(99999, "Üzemmód"), pnlTitle));
    title->addWidget(ebTitle);
    title->addWidget(lbState);
    title->addWidget(dblcmbState);
    title->addWidget(grpbDisplayType);
    main->addWidget(pnlTitle);

    // Section navigation.
    pnlFramesNavigationButtons = new QWidget(this);
    pnlFramesNavigationButtons->setObjectName(QStringLiteral("pnlFramesNavigationButtons"));
    auto *nav = new QHBoxLayout(pnlFramesNavigationButtons);
    nav->setContentsMargins(0, 0, 0, 0);
    tbtnNavigationPrev = new QToolButton(pnlFramesNavigationButtons);
    tbtnNavigationPrev->setObjectName(QStringLiteral("tbtnNavigationPrev"));
    tbtnNavigationPrev->setText(ndText(4000516, "Előző"));
    tbtnNavigationPrev->setToolTip(ndText(4000518, "Előző szekció"));
    tbtnNavigationNext = new QToolButton(pnlFramesNavigationButtons);
    tbtnNavigationNext->setObjectName(QStringLiteral("tbtnNavigationNext"));
    tbtnNavigationNext->setText(ndText(4000517, "Követk."));
    tbtnNavigationNext->setToolTip(ndText(4000519, "Következő szekció"));
    nav->addWidget(tbtnNavigationPrev);
    nav->addWidget(tbtnNavigationNext);
    for (int i = 0; i < SectionCount; ++i) {
        auto *b = new QToolButton(pnlFramesNavigationButtons);
        b->setObjectName(QLatin1String(kNegSections[i].button));
        b->setText(ndText(kNegSections[i].textId, kNegSections[i].caption));
        b->setToolTip(b->text());
        b->setCheckable(true);
        // Auto-exclusive buttons under one parent keep a single one down, and that button is the
        // record of the current section. The two arrow buttons share the parent but are not
        // checkable, so they stay out of it.
        b->setAutoExclusive(true);
        nav->addWidget(b);
        m_sectionButtons[i] = b;
        connect(b, &QToolButton::clicked, this, [this, i] { btnNavigateClick(i); });
    }
    nav->addStretch();
    main->addWidget(pnlFramesNavigationButtons);
    const bool lms = lsLms();
    m_sectionButtons[secLMS]->setVisible(lms);
    // Hidden until the checks at the end of the constructor have shown that the CRM link is in
    // use.
    m_sectionButtons[secCRM]->setVisible(false);

    // The sections.
    pctrlFrames = new QStackedWidget(this);
    pctrlFrames->setObjectName(QStringLiteral("pctrlFrames"));
    scrboxFramesVertical = new QScrollArea(pctrlFrames);
    scrboxFramesVertical->setObjectName(QStringLiteral("scrboxFramesVertical"));
    scrboxFramesVertical->setWidgetResizable(true);
    pctrlFramesHorizontal = new QTabWidget(pctrlFrames);
    pctrlFramesHorizontal->setObjectName(QStringLiteral("pctrlFramesHorizontal"));
    pctrlFrames->addWidget(scrboxFramesVertical);
    pctrlFrames->addWidget(pctrlFramesHorizontal);
    main->addWidget(pctrlFrames, 1);

    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(btnSave); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connect(btnPrevious, &QPushButton::clicked, this, [this] { btnPreviousNextClick(false); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnPreviousNextClick(true); });
    connect(tbtnNavigationPrev, &QToolButton::clicked, this, [this] { tbtnNavigationPrevNextClick(false); });
    connect(tbtnNavigationNext, &QToolButton::clicked, this, [this] { tbtnNavigationPrevNextClick(true); });
    // Connected to clicked and not to toggled, so that the setChecked() calls in ZFormShowModal()
    // do not start a rebuild of their own.
    connect(rbtnDisplayTypeHorizontal, &QRadioButton::clicked, this, [this] { rbtnDisplayTypeClick(); });
    connect(rbtnDisplayTypeVertical, &QRadioButton::clicked, this, [this] { rbtnDisplayTypeClick(); });
    connect(btnReports, &QPushButton::clicked, this, [this] { btnReportsClick(); });
    connect(btnEventHistory, &QPushButton::clicked, this, [this] { btnEventHistoryClick(); });
    connect(btnRevisionHistory, &QPushButton::clicked, this, [this] { btnRevisionHistoryClick(); });
    connect(btnNewRevision, &QPushButton::clicked, this, [this] { btnNewRevisionClick(); });
    connect(cmbeSalesman, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseWorker(cmbeSalesman); });
    connect(cmbeAdministrator, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseWorker(cmbeAdministrator); });
    // Text set from code while loading must not pass for typing, hence the test of m_loading
    // before the common change handler for worker fields gets it.
    for (TZComboEdit *e : {cmbeSalesman, cmbeAdministrator})
        connect(e, &TZCustomMaskEdit::OnChange, this, [this, e] {
            if (!m_loading)
                Tdata_mod::_cmbeChangeEvent(e);
        });
    // Only the substatus and the state are connected. The status box changes from code alone, and
    // that code decides when the head is written.
    for (TZDBLookupComboBox *c : {dblcmbSubStatus, dblcmbState})
        connect(c, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
            if (!m_loading)
                StoreHeader();
        });
    OnShowModal = [this](QObject *) { ZFormShowModal(); };
    // The section that holds the focus is framed in red and its button goes down.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!now || !isAncestorOf(now))
            return;
        for (int i = 0; i < SectionCount; ++i) {
            TVhcNegSectionFrame *f = m_frames[i];
            if (!f)
                continue;
            QWidget *panel = f->parentWidget();
            const bool inside = panel->isAncestorOf(now);
            // Focus moving within the section that is already framed needs no work, which spares
            // setting the style sheet again at each step between its fields.
            if (inside && panel->property("highlighted").toBool())
                continue;
            panel->setProperty("highlighted", inside);
            // The selector carries the object name so that the border is drawn on the panel and
            // not on the frames inside it. In the tab layout the sheet is a plain QWidget, which a
            // QFrame selector does not match, so no border appears there.
            panel->setStyleSheet(inside ? QStringLiteral("QFrame#%1 { border: 2px solid red; }").arg(panel->objectName())
                                        : QString());
            // setChecked() does not emit clicked, so btnNavigateClick() does not run and the focus
            // stays in the field the user went to.
            if (inside) {
                m_sectionButtons[i]->setChecked(true);
                m_currentSection = i;
            }
        }
    });

    m_loading = true;
    ApplyRequiredSetting(dblcmbSubStatus, QStringLiteral("_vhc_neg_base_negotiate_required_field_substatus"), false,
                         false);
    Tdata_mod *dm = Tdata_mod::Instance();
    // With the lead function on but its interface absent nothing is loaded, and m_noData later
    // keeps BuildSections() from creating frames. The window still opens, without sections.
    if (lms && dm && !dm->CheckInterface(QStringLiteral("fordcz_lms_interface"))) {
        m_loading = false;
        m_noData = true;
        AppMessageDlg(ndText(2060362, "LMS interface není naistalován!"), mtWarning, mbOK);
        return;
    }
    m_sectionButtons[secCRM]->setVisible(
        dm && (dm->CheckInterface(QStringLiteral("MercedesCrmInterface")) ||
               dm->GetSysParamFlag(QStringLiteral("mercedes_loc_enabled"))));
    m_loading = false;
    LoadNegotiation(true);
}

TfrmVhcNegotiationDetails::~TfrmVhcNegotiationDetails()
{
    // The layout is remembered for the next window, where ZFormShowModal() reads the same key. In
    // the destructor's body the radio buttons still exist.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteBool(QStringLiteral("VNKINI_STORE"), QStringLiteral("vhc_negotiation_horizontal"),
                             rbtnDisplayTypeHorizontal->isChecked());
    unlockRecord();
    // The frames reach the data module's tables while they are destroyed.
    for (TVhcNegSectionFrame *&f : m_frames) {
        delete f;
        f = nullptr;
    }
}

// Null for a number out of range as well as for a section that has no frame, such as the lead
// section when it is switched off or any section before BuildSections(). Callers have to test the
// result.
TVhcNegSectionFrame *TfrmVhcNegotiationDetails::Section(int number) const
{
    return number >= 0 && number < SectionCount ? m_frames[number] : nullptr;
}

QToolButton *TfrmVhcNegotiationDetails::SectionButton(int number) const
{
    return number >= 0 && number < SectionCount ? m_sectionButtons[number] : nullptr;
}

// --- Locks ------------------------------------------------------------------------------

bool TfrmVhcNegotiationDetails::lockRecord(int id, const QString &serial)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A record without an id cannot be held by anyone else, so there is nothing to lock and the
    // answer is success. Callers that set m_locked afterwards have to look at the id themselves.
    if (id < 1)
        return true;
    return dm && dm->LockRecord(QLatin1String(kLockTable), id, serial,
                                ndText(4200122, "A választott tárgyalási naplót más szerkeszti."));
}

// Releases the lock of m_id, so it has to run before m_id takes the number of another record. When
// m_locked is false, as for a version shown without a lock, the server is not asked to release
// anything.
void TfrmVhcNegotiationDetails::unlockRecord()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_locked && m_id > 0 && dm)
        dm->UnlockRecord(QLatin1String(kLockTable), m_id);
    // Cleared in every case, so a second call, for instance from the destructor, does nothing. A
    // caller that has already taken the next lock must set the flag after this call.
    m_locked = false;
}

// --- Loading and the header -----------------------------------------------------------------

void TfrmVhcNegotiationDetails::LoadNegotiation(bool reload)
{
    TdmVhcNegotiation *m = ndDm();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!m || !dm)
        return;
    // The former value is put back at the end instead of false, because switchTo() and
    // btnSaveClick() call this while they are loading themselves.
    const bool wasLoading = m_loading;
    m_loading = true;
    // These are the defaults of a new negotiation: the logged-in user in both worker fields,
    // status 1, no substatus, state 1 and revision 1. For an existing record
    // ShowHeaderFromRecord() replaces them further down.
    cmbeSalesman->setText(ndLoggedName());
    cmbeSalesman->SetCustomValue(GetCurrentUserId());
    cmbeAdministrator->setText(ndLoggedName());
    cmbeAdministrator->SetCustomValue(GetCurrentUserId());
    dblcmbStatus->SetKeyValue(1);
    dblcmbSubStatus->SetKeyValue(-1);
    dblcmbState->SetKeyValue(1);
    ebSerialNumber->setText(m_prefix);
    ebSerialNumberRevision->setText(QStringLiteral("1"));
    if (reload) {
        m->LoadNegStatuses();
        // The status box has just been set to 1, so this fetches the substatuses of status 1. An
        // existing record may have another status, which is why the list is loaded again after its
        // header is shown. An empty box, -1, is passed on as 0.
        m->LoadNegSubstatuses(dblcmbStatus->KeyValue().toInt() == -1 ? 0 : dblcmbStatus->KeyValue().toInt());
        m->LoadNegStates();
        m->LoadCompensationKinds();
        m->LoadVehicleTypes();
        m->LoadVehicleKinds();
        m->LoadFinancingTypes();
        m->LoadContactTypes();
        // The head comes before the lists below that are asked for by partner, contact or GUID and
        // not by m_id. The media list is built after both kinds of links have been loaded.
        m->LoadVhcNegotiation(m_id);
        m->LoadNegVehicles(m_id);
        m->LoadNegFinancing(m_id);
        m->LoadNegCompensation(m_id);
        m->LoadNegTasks(GetNegotiationCusId(), GetNegotiationContactId());
        m->LoadNegBids(GetNegotiationCusId(), GetNegotiationContactId());
        m->LoadNegSales(GetNegotiationCusId(), GetNegotiationContactId());
        m->LoadAdvertisingLinks(GetNegotiationGuid());
        m->LoadCustRecommLinks(GetNegotiationGuid());
        m->BuildMediaList();
        if (lsLms())
            m->LoadLmsData(m_id);
    }
    // The data flows in opposite directions here: an existing record fills the controls, while for
    // a new one the defaults in the controls are written into the head row.
    if (m_mode != modeInsert) {
        ShowHeaderFromRecord();
        m->LoadNegSubstatuses(dblcmbStatus->KeyValue().toInt() == -1 ? 0 : dblcmbStatus->KeyValue().toInt());
        RecomputeCodes();
    } else {
        StoreHeader();
    }
    UpdateFunctionButtons();
    m_loading = wasLoading;
}

// Must run with m_loading set, since setting the substatus or the state fires a change that would
// call StoreHeader() with the header half filled.
void TfrmVhcNegotiationDetails::ShowHeaderFromRecord()
{
    if (!ndHead())
        return;
    const QString contact = ndHeadValue("CUS_CONTACT_NAME").toString();
    // The contact's name takes precedence over the partner's; MarkNegotiationModified() applies
    // the same rule when either changes.
    ebNegotiationCustomer->setText(contact.isEmpty() ? ndHeadValue("CUS_NAME").toString() : contact);
    cmbeSalesman->setText(ndHeadValue("SALESMAN_USR_NAME").toString());
    cmbeSalesman->SetCustomValue(ndHeadValue("SALESMAN_USR_ID").toInt());
    cmbeAdministrator->setText(ndHeadValue("ADMINISTRATOR_USR_NAME").toString());
    cmbeAdministrator->SetCustomValue(ndHeadValue("ADMINISTRATOR_USR_ID").toInt());
    // A null column must become -1, the boxes' null value. A plain toInt() would turn it into 0,
    // which StoreHeader() would later save as a real key.
    auto key = [](const char *column) {
        const QVariant v = ndHeadValue(column);
        return v.isNull() ? QVariant(-1) : QVariant(v.toInt());
    };
    dblcmbStatus->SetKeyValue(key("STATUS_ID"));
    dblcmbSubStatus->SetKeyValue(key("SUBSTATUS_ID"));
    dblcmbState->SetKeyValue(key("STATE_ID"));
    ebSerialNumber->setText(ndHeadValue("SERIAL_NUMBER").toString());
    ebSerialNumberRevision->setText(ndHeadValue("SERIAL_NUMBER_REVISION").toString());
}

// The codes are taken from the boxes and not from the head row, so the boxes must be up to date
// first. Status 1 to 6 and state 1 or 2 pass unchanged; anything else becomes 0, for example the
// -1 of an empty box. State 0 blocks editing, because the editing rule asks for state 1.
void TfrmVhcNegotiationDetails::RecomputeCodes()
{
    const int status = dblcmbStatus->KeyValue().toInt();
    const int state = dblcmbState->KeyValue().toInt();
    m_statusCode = status >= 1 && status <= 6 ? status : 0;
    m_stateCode = state == 1 || state == 2 ? state : 0;
}

// Writes the whole header into the head row, whichever control changed. The row is posted before
// MarkNegotiationModified(), which opens and posts it a second time for the stamp.
void TfrmVhcNegotiationDetails::StoreHeader()
{
    TZMemTable *head = ndHead();
    if (!head)
        return;
    head->Edit();
    // Key 0 means that nobody was chosen: id and name are then both set to null, so a text typed
    // without a chosen worker does not reach the record.
    auto worker = [head](TZComboEdit *e, const char *idColumn, const char *nameColumn) {
        const int key = e->CustomValue().toInt();
        ndSetField(head, idColumn, key != 0 ? QVariant(key) : QVariant());
        ndSetField(head, nameColumn, key != 0 ? QVariant(e->text()) : QVariant());
    };
    worker(cmbeSalesman, "SALESMAN_USR_ID", "SALESMAN_USR_NAME");
    worker(cmbeAdministrator, "ADMINISTRATOR_USR_ID", "ADMINISTRATOR_USR_NAME");
    auto code = [head](TZDBLookupComboBox *c, const char *idColumn, const char *nameColumn) {
        const QVariant key = c->KeyValue();
        // A box counts as empty when its key is null or its null value. A substatus of -1 thus
        // sets both SUBSTATUS_ID and SUBSTATUS_NAME to null.
        const bool empty = key.isNull() || key == c->NullValue();
        ndSetField(head, idColumn, empty ? QVariant() : QVariant(key.toInt()));
        ndSetField(head, nameColumn, empty ? QVariant() : QVariant(c->Text()));
    };
    code(dblcmbStatus, "STATUS_ID", "STATUS_NAME");
    code(dblcmbSubStatus, "SUBSTATUS_ID", "SUBSTATUS_NAME");
    code(dblcmbState, "STATE_ID", "STATE_NAME");
    RecomputeCodes();
    // In a new record the number field holds the chosen prefix, put there by LoadNegotiation(). In
    // a saved record it shows the full serial number, which must not end up in the prefix column.
    if (m_mode == modeInsert)
        ndSetField(head, "SERIAL_NUMBER_PREFIX", ebSerialNumber->text());
    head->Post();
    MarkNegotiationModified(false, false);
}

// Without a head the six buttons that need a record are hidden, while closing remains possible.
// Otherwise the visibility follows the state in the head row and the mode, so call it after either
// has changed.
void TfrmVhcNegotiationDetails::UpdateFunctionButtons()
{
    if (!ndHead()) {
        for (QWidget *w : {static_cast<QWidget *>(btnSave), static_cast<QWidget *>(btnFunctions),
                           static_cast<QWidget *>(btnReports), static_cast<QWidget *>(btnNewRevision),
                           static_cast<QWidget *>(btnEventHistory), static_cast<QWidget *>(btnRevisionHistory)})
            w->setVisible(false);
        return;
    }
    const bool live = ndHeadValue("STATE_ID").toInt() == 1;
    btnSave->setVisible(live);
    btnFunctions->setVisible(live && m_mode != modeInsert);
    // isVisible() would be false for as long as the window itself is not shown, and this already
    // runs from the constructor. isVisibleTo() tells whether the button will be seen once the
    // window is.
    btnReports->setVisible(btnFunctions->isVisibleTo(this));
    btnNewRevision->setVisible(btnFunctions->isVisibleTo(this));
    btnEventHistory->setVisible(m_mode != modeInsert);
    btnRevisionHistory->setVisible(m_mode != modeInsert);
}

// Sections and header call this after they have written something. It stamps the head with time,
// user and site, shows the current partner name, reloads what depends on the change, and enables
// saving.
void TfrmVhcNegotiationDetails::MarkNegotiationModified(bool reloadTasks, bool reloadVehicles)
{
    TZMemTable *head = ndHead();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!head || !dm)
        return;
    head->Edit();
    ndSetField(head, "RECORD_MODIFY_DATE", dm->GetServerDateTime());
    ndSetField(head, "RECORD_MODIFY_USR_ID", GetCurrentUserId());
    ndSetField(head, "RECORD_MODIFY_USR_NAME", ndLoggedName());
    ndSetField(head, "SITE_ID", dm->CurrentSiteId());
    head->Post();
    const QString contact = ndHeadValue("CUS_CONTACT_NAME").toString();
    ebNegotiationCustomer->setText(contact.isEmpty() ? ndHeadValue("CUS_NAME").toString() : contact);
    TdmVhcNegotiation *m = ndDm();
    // Tasks are looked up by partner and contact, so a caller that changed one of these passes
    // true here. Vehicles are looked up by the negotiation's id.
    if (reloadTasks)
        m->LoadNegTasks(GetNegotiationCusId(), GetNegotiationContactId());
    if (reloadVehicles)
        m->LoadNegVehicles(m_id);
    RecomputeCodes();
    // The header can be edited outside view mode, with a status other than 6 and state 1.
    // BuildSections() uses the same expression, and the two must stay alike.
    const bool editable = m_mode != modeView && m_statusCode != 6 && m_stateCode == 1;
    SoftEnableChildren(editable, pnlHeader);
    SoftEnableChildren(editable, pnlTitle);
    // In the editing modes ApplyMode() leaves this button disabled, so enabling it here is what
    // records an unsaved change. ZFormCloseQuery(), SavedRecordFunction() and
    // rbtnDisplayTypeClick() read it in that sense. The layout choice is closed from now on,
    // because a rebuild would reset the mark.
    btnSave->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(grpbDisplayType), static_cast<QWidget *>(rbtnDisplayTypeHorizontal),
                       static_cast<QWidget *>(rbtnDisplayTypeVertical)})
        w->setEnabled(false);
}

// Changes the box and the substatus list but not the head row: m_loading keeps the emptied
// substatus from calling StoreHeader(). The old substatus is dropped because the list is reloaded
// for the new status.
void TfrmVhcNegotiationDetails::ApplyNegotiationStatus(int statusId)
{
    const bool wasLoading = m_loading;
    m_loading = true;
    dblcmbStatus->SetKeyValue(statusId);
    dblcmbSubStatus->SetKeyValue(-1);
    if (TdmVhcNegotiation *m = ndDm())
        m->LoadNegSubstatuses(statusId);
    m_loading = wasLoading;
}

// false begins the locked phase and true ends it, so a section passes false when a row edit starts
// and has to pass true when it ends, whether by saving or cancelling.
void TfrmVhcNegotiationDetails::SetSectionRowEditing(bool enabled)
{
    // While a section edits one of its rows the sections cannot be left and Escape belongs
    // to the row (it cancels the row's edit), not to the window.
    pnlFramesNavigationButtons->setEnabled(enabled);
    m_escapeCloses = enabled;
}

void TfrmVhcNegotiationDetails::chooseWorker(TZComboEdit *edit)
{
    QString name;
    const int id = ChooseWorker(0, edit->text(), false, false, &name, nullptr, nullptr, true, false, 0, QString());
    // 0 means that the chooser gave no worker, and the same id means no change. Both leave the
    // negotiation unmodified, which keeps the save button from being enabled for nothing.
    if (id != 0 && id != edit->CustomValue().toInt()) {
        // Name and id are set together under m_loading, so the change handler does not see a new
        // text beside the old id. StoreHeader() then writes the pair once.
        m_loading = true;
        edit->setText(name);
        edit->SetCustomValue(id);
        m_loading = false;
        StoreHeader();
    }
}

// --- Sections -------------------------------------------------------------------------------

void TfrmVhcNegotiationDetails::ZFormShowModal()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool horizontal =
        dm && dm->ProfileReadBool(QStringLiteral("VNKINI_STORE"), QStringLiteral("vhc_negotiation_horizontal"), false);
    m_loading = true;
    rbtnDisplayTypeHorizontal->setChecked(horizontal);
    rbtnDisplayTypeVertical->setChecked(!horizontal);
    m_loading = false;
    // The frames have to exist before the start section is chosen, since btnNavigateClick()
    // scrolls to a frame and gives it the focus.
    BuildSections();
    // The caller's section: media, financing, vehicles or trade-ins; the partner otherwise.
    const int start = m_startSection >= secMedia && m_startSection <= secCompensation ? m_startSection : secCustomer;
    if (m_sectionButtons[start])
        btnNavigateClick(start);
}

// Throws away the section frames and makes new ones for the present mode, codes and layout, which
// the frames receive at construction. It also sets the header's access and the browse buttons. A
// frame that causes this call is deleted by it.
void TfrmVhcNegotiationDetails::BuildSections()
{
    btnPrevious->setVisible(false);
    btnNext->setVisible(false);
    pctrlFrames->setVisible(false);
    const bool wasLoading = m_loading;
    m_loading = true;
    // The frames go before the sheets that are their parents. In the other order a sheet would
    // take its frame along, and m_frames would be left with a pointer to a deleted object.
    for (TVhcNegSectionFrame *&f : m_frames) {
        delete f;
        f = nullptr;
    }
    // In the scrolling layout the list holds just the column, whose panels go with it. In the tab
    // layout it holds one sheet for each tab.
    qDeleteAll(m_sheets);
    m_sheets.clear();
    // Without data the window stays empty and the entries of m_frames stay null, which the code
    // below and the navigation have to allow for.
    if (!m_noData && ndHead()) {
        const bool horizontal = rbtnDisplayTypeHorizontal->isChecked();
        const bool lms = lsLms();
        QWidget *column = nullptr;
        QVBoxLayout *columnLayout = nullptr;
        if (!horizontal) {
            column = new QWidget;
            columnLayout = new QVBoxLayout(column);
            columnLayout->setSpacing(2);
            m_sheets << column;
        }
        for (int i = 0; i < SectionCount; ++i) {
            // The entry in m_frames stays null and no tab or panel is made, so stepping through
            // the sections passes over the lead section.
            if (i == secLMS && !lms)
                continue;
            const TNegSection &s = kNegSections[i];
            QWidget *sheet = nullptr;
            if (horizontal) {
                sheet = new QWidget;
                sheet->setObjectName(QLatin1String(s.tab));
                pctrlFramesHorizontal->addTab(sheet, m_sectionButtons[i]->text());
                m_sheets << sheet;
            } else {
                sheet = new QFrame(column);
                sheet->setObjectName(QLatin1String(s.panel));
                Tdata_mod *dm = Tdata_mod::Instance();
                // With the value 3 the lead frame hides its block of prospect fields, so its panel
                // needs 198 less: 480 - 198 = 282.
                const int height = i == secLMS && dm &&
                                           dm->GetSysParamInt(QStringLiteral("fordcz_lms_customer_required")) == 3
                                       ? s.height - 198
                                       : s.height;
                sheet->setMinimumHeight(height);
                columnLayout->addWidget(sheet);
            }
            auto *sheetLayout = new QVBoxLayout(sheet);
            sheetLayout->setContentsMargins(0, 0, 0, 0);
            // The frames get the codes and the mode as they are at this moment. That is why a
            // switch from viewing to editing is followed by a rebuild.
            TVhcNegSectionArgs args{m_statusCode, m_stateCode, m_mode, !horizontal, this};
            TVhcNegSectionFrame *frame = nullptr;
            switch (i) {
            case secCustomer:
                frame = new TframeVhcNegotiationParty(args, false, sheet);
                break;
            case secContact:
                frame = new TframeVhcNegotiationParty(args, true, sheet);
                break;
            case secMedia:
                frame = new TframeVhcNegotiationMedia(args, sheet);
                break;
            case secMemo:
                frame = new TframeVhcNegotiationMemo(args, sheet);
                break;
            case secTask:
                frame = new TframeVhcNegotiationTask(args, sheet);
                break;
            case secStatus:
                frame = new TframeVhcNegotiationStatus(args, sheet);
                break;
            case secLMS:
                frame = new TframeVhcNegotiationLMS(args, sheet);
                break;
            case secCRM:
                frame = new TframeVhcNegotiationCRM(args, sheet);
                break;
            case secAttachment:
                frame = new TframeVhcNegotiationAttachment(args, sheet);
                break;
            case secSales:
                frame = new TframeVhcNegotiationSales(args, sheet);
                break;
            case secBid:
                frame = new TframeVhcNegotiationBid(args, sheet);
                break;
            case secTestDrive:
                frame = new TframeVhcNegotiationTestDrive(args, sheet);
                break;
            case secVehicle:
                frame = new TframeVhcNegotiationVehicle(args, sheet);
                break;
            case secCompensation:
                frame = new TframeVhcNegotiationCompensation(args, sheet);
                break;
            case secFinancing:
                frame = new TframeVhcNegotiationFinancing(args, sheet);
                break;
            // The fifteen sections each have a case above. This one catches a section that has
            // been added to the table and the enum but has no frame class yet.
            default:
                frame = new TframeVhcNegotiationPending(args, s.textId, QString::fromUtf8(s.caption), sheet);
                break;
            }
            sheetLayout->addWidget(frame);
            m_frames[i] = frame;
        }
        if (horizontal) {
            pctrlFrames->setCurrentWidget(pctrlFramesHorizontal);
        } else {
            // The stretch takes up spare height below the last panel, so that the panels are not
            // pulled apart when the window is taller than the column.
            columnLayout->addStretch();
            scrboxFramesVertical->setWidget(column);
            pctrlFrames->setCurrentWidget(scrboxFramesVertical);
        }
    }
    // The section whose button is down stays current through the rebuild; m_currentSection serves
    // as the fallback when none is down.
    int down = m_currentSection;
    for (int i = 0; i < SectionCount; ++i)
        if (m_sectionButtons[i]->isChecked())
            down = i;
    if (m_frames[down])
        btnNavigateClick(down);
    // In the editing modes this disables the save button and so clears the mark of unsaved
    // changes. A rebuild during editing is therefore right only when nothing has been changed yet.
    ApplyMode();
    const bool editable = m_mode != modeView && m_statusCode != 6 && m_stateCode == 1;
    SoftEnableChildren(editable, pnlHeader);
    SoftEnableChildren(editable, pnlTitle);
    // The two calls above treat the panels' children alike, which includes these two boxes and the
    // layout buttons. Their own rules have to be applied afterwards: status and state closed, the
    // layout choice open.
    dblcmbStatus->setEnabled(false);
    dblcmbState->setEnabled(false);
    // The layout choice stays open in every mode until a change is made.
    for (QWidget *w : {static_cast<QWidget *>(grpbDisplayType), static_cast<QWidget *>(rbtnDisplayTypeHorizontal),
                       static_cast<QWidget *>(rbtnDisplayTypeVertical)})
        w->setEnabled(true);
    // Browsing to a neighbouring record needs the list the window was opened from, and is offered
    // in view mode, where no change can be pending.
    const bool navigable = m_dataController && m_mode == modeView;
    btnPrevious->setVisible(navigable);
    btnNext->setVisible(navigable);
    if (auto *grid = qobject_cast<TZDBGrid *>(m_dataController); grid && grid->DataSource() &&
                                                                   grid->DataSource()->DataSet()) {
        TDataSet *set = grid->DataSource()->DataSet();
        // Record numbers start at 1: in a list of five, row 1 has no previous record and row 5 no
        // next one.
        btnPrevious->setEnabled(set->RecNo() > 1);
        btnNext->setEnabled(set->RecNo() < set->RecordCount());
    }
    pctrlFrames->setVisible(true);
    m_loading = wasLoading;
}

// The mode indexes the four arrays, in the order new, modify, view. A value outside 0 to 2 is
// treated as view mode, so the arrays are not read past their ends.
void TfrmVhcNegotiationDetails::ApplyMode()
{
    static const int titles[3] = {4000503, 4000504, 1100001};
    static const char *titleTexts[3] = {"Felvitel", "Módosítás", "Megtekintés"};
    static const int captions[3] = {4000532, 4000534, 4000536};
    static const char *captionTexts[3] = {"Tárgyalási napló - felvitel", "Tárgyalási napló - módosítás",
                                          "Tárgyalási napló - adatok"};
    const int mode = m_mode >= 0 && m_mode <= 2 ? m_mode : modeView;
    ebTitle->setText(ndText(titles[mode], titleTexts[mode]));
    setWindowTitle(ndText(captions[mode], captionTexts[mode]));
    // One button has two roles: in view mode it is captioned as modify and starts the editing, in
    // the other modes it saves. btnSaveClick() makes the same distinction.
    btnSave->setText(mode == modeView ? ndText(4000521, "&Módosítás") : ndText(4000520, "&Mentés"));
    // In view mode the button must be usable at once to begin editing. In the editing modes it
    // waits for MarkNegotiationModified() to report the first change.
    btnSave->setEnabled(mode == modeView);
    for (QWidget *w : {static_cast<QWidget *>(grpbDisplayType), static_cast<QWidget *>(rbtnDisplayTypeHorizontal),
                       static_cast<QWidget *>(rbtnDisplayTypeVertical)})
        w->setEnabled(true);
}

// Serves clicks as well as calls from code. setChecked() does not emit clicked, so there is no
// second round through here. The section is remembered even if it has no frame to show.
void TfrmVhcNegotiationDetails::btnNavigateClick(int number)
{
    QToolButton *b = SectionButton(number);
    TVhcNegSectionFrame *frame = Section(number);
    if (!b)
        return;
    if (!b->isChecked())
        b->setChecked(true);
    m_currentSection = number;
    if (!frame)
        return;
    if (rbtnDisplayTypeHorizontal->isChecked()) {
        // The frame's parent is the sheet made in BuildSections(), and in the tab layout that
        // sheet is the page to bring forward.
        pctrlFramesHorizontal->setCurrentWidget(frame->parentWidget());
    } else {
        QWidget *panel = frame->parentWidget();
        // The panel lies directly in the scrolled column, so its y position is the scroll value
        // that brings its upper edge to the top. Near the end the scroll bar's maximum limits it.
        scrboxFramesVertical->verticalScrollBar()->setValue(panel->y());
    }
    frame->FocusSection();
}

void TfrmVhcNegotiationDetails::tbtnNavigationPrevNextClick(bool next)
{
    int current = m_currentSection;
    for (int i = 0; i < SectionCount; ++i)
        if (m_sectionButtons[i]->isChecked()) {
            current = i;
            break;
        }
    for (int step = 1; step <= SectionCount; ++step) {
        // The steps wrap around at both ends. With fifteen sections, going back from 0 gives (0 -
        // 1 + 15) % 15 = 14, and going on from 14 gives (14 + 1 + 15) % 15 = 0. Adding the count
        // keeps the left side of % from becoming negative.
        const int i = (current + (next ? step : -step) + SectionCount) % SectionCount;
        // Sections with a hidden button or without a frame are passed over. The loop ends after
        // one full round, so it also ends when no section qualifies.
        if (m_sectionButtons[i]->isVisibleTo(this) && m_frames[i]) {
            btnNavigateClick(i);
            return;
        }
    }
}

// Brings the status section forward first, so that the page opens where the user can see it.
// Without a frame for that section the cast gives null and no page is opened.
void TfrmVhcNegotiationDetails::ShowStatusAction(int type)
{
    btnNavigateClick(secStatus);
    if (auto *status = qobject_cast<TframeVhcNegotiationStatus *>(m_frames[secStatus]))
        status->ShowActionPage(type);
}

void TfrmVhcNegotiationDetails::rbtnDisplayTypeClick()
{
    if (m_loading)
        return;
    grpbDisplayType->setEnabled(false);
    // While there are unsaved changes no rebuild takes place, since BuildSections() would disable
    // the save button and with it lose the mark that something has to be saved.
    if (m_mode == modeView || !btnSave->isEnabled())
        BuildSections();
    grpbDisplayType->setEnabled(true);
}

// The order decides who gets a key: first the row sections, then the Escape lock, then the list
// sections, then paging between sections, and the base class last. A key that is dealt with is
// accepted and goes no further.
void TfrmVhcNegotiationDetails::keyPressEvent(QKeyEvent *event)
{
    // The row sections answer Escape, Insert, Delete and Ctrl+Enter while their button is
    // down; a key they leave (its button disabled) goes on as usual.
    for (int section : {secFinancing, secVehicle, secCompensation}) {
        auto *rows = qobject_cast<TframeVhcNegRowSection *>(m_frames[section]);
        if (rows && m_sectionButtons[section] && m_sectionButtons[section]->isChecked() && rows->SectionKey(event)) {
            event->accept();
            return;
        }
    }
    // A row is being edited and its section has not used the key, so Escape is swallowed here.
    // Passed on to the base class it could close the window in the middle of the edit.
    if (event->key() == Qt::Key_Escape && !m_escapeCloses) {
        event->accept();
        return;
    }
    // The list sections answer their keys while their button is down: Enter (without
    // Ctrl) opens the focused task or deal, Insert starts a new task.
    const bool plainEnter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                            !(event->modifiers() & Qt::ControlModifier);
    const auto down = [this](int section) {
        return m_sectionButtons[section] && m_sectionButtons[section]->isChecked();
    };
    if (auto *tasks = qobject_cast<TframeVhcNegotiationTask *>(m_frames[secTask]); tasks && down(secTask)) {
        // Insert belongs to the task section alone; the bid and deal sections below answer just
        // plain Enter.
        if (plainEnter || event->key() == Qt::Key_Insert) {
            if (plainEnter)
                tasks->btnDetailsClick();
            else
                tasks->btnInsertClick();
            event->accept();
            return;
        }
    }
    if (auto *bids = qobject_cast<TframeVhcNegotiationBid *>(m_frames[secBid]); bids && down(secBid) && plainEnter) {
        bids->btnDetailsClick();
        event->accept();
        return;
    }
    if (auto *sales = qobject_cast<TframeVhcNegotiationSales *>(m_frames[secSales]); sales && down(secSales) && plainEnter) {
        sales->btnDetailsClick();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        QWidget *focus = QApplication::focusWidget();
        // Lists, lookup boxes and memos use the page keys for themselves, so they keep them.
        // Without a focused widget the casts give null and the keys change the section.
        const bool own = qobject_cast<QAbstractItemView *>(focus) || qobject_cast<TZDBLookupControl *>(focus) ||
                         qobject_cast<QPlainTextEdit *>(focus);
        if (!own) {
            tbtnNavigationPrevNextClick(event->key() == Qt::Key_PageDown);
            event->accept();
            return;
        }
    }
    TZForm::keyPressEvent(event);
}

// --- Saving ---------------------------------------------------------------------------------

void TfrmVhcNegotiationDetails::btnSaveClick(QObject *sender)
{
    // In view mode the button starts editing. Nothing is written or read again; the frames are
    // rebuilt because they were created for view mode.
    if (m_mode == modeView) {
        m_loading = true;
        m_mode = modeModify;
        m_loading = false;
        BuildSections();
        UpdateFunctionButtons();
        return;
    }
    const QString question =
        m_mode == modeModify
            ? ndText(4200125, "Elmenti a Tárgyalási napló adataiban végrehajtott változtatásokat?")
            : ndText(4200124, "Felírja a Tárgyalási napló adatait?");
    const int answer = AppMessageDlg(question, mtConfirmation, mbYes | mbNo | mbCancel);
    // Cancel, and any answer other than Yes or No, leaves the window in its editing mode with the
    // changes still pending. No goes on to view mode without writing.
    if (answer == mrCancel || (answer != mrYes && answer != mrNo))
        return;
    // A save that is stopped by a check or not taken by the server keeps the editing mode, so the
    // user can correct the data and try again.
    if (answer == mrYes && !SaveNegotiation())
        return;
    m_mode = modeView;
    // With a sender the window stays open, so the header is refreshed from the tables, which hold
    // the number given by the server. Without one the call comes from closing the window or from
    // the lead section, and this refresh is left out.
    if (sender && answer == mrYes) {
        m_loading = true;
        LoadNegotiation(false);
        m_loading = false;
    }
    BuildSections();
    UpdateFunctionButtons();
    if (sender && btnSave->isVisible() && btnSave->isEnabled())
        btnSave->setFocus();
}

bool TfrmVhcNegotiationDetails::SaveNegotiation()
{
    TdmVhcNegotiation *m = ndDm();
    if (!m || !ndHead())
        return false;
    // The checks run before anything is written and stop at the first that fails, so a refused
    // save leaves the stored record as it was. They may show messages and move the focus, so their
    // order is the order in which the user meets them.
    if (!CheckHeader() || !CheckPartners() || !CheckNextStep() || !CheckCalendarTasks())
        return false;
    // The head is written first because a new negotiation gets its id by this, and the vehicles,
    // financing, trade-ins and links belong to that id.
    m->WriteVhcNegotiation();
    // A head the server did not take has no id: its sections are not written without it.
    if (ndHeadValue("ID").toInt() == 0)
        return false;
    m->WriteNegVehicles();
    m->WriteNegFinancing();
    m->WriteNegCompensation();
    m->WriteMediaLinks();
    if (lsLms())
        m->WriteLmsData();
    // The window takes over the identity the server gave to the new record. Later reloads, the
    // lock and its release go by m_id, which had no valid number until now.
    if (m_mode == modeInsert) {
        m_id = ndHeadValue("ID").toInt();
        m_guid = ndHeadValue("GUID").toString();
        m_serial = ndHeadValue("SERIAL_NUMBER").toString();
        m_readOnly = false;
        // The new record is this window's now: locked like one opened for editing.
        m_locked = lockRecord(m_id, m_serial);
        AppMessageDlg(ndText(1003510, "Following voucher has been created: ") + QLatin1Char('\n') + m_serial,
                      mtInformation, mbOK);
    }
    // Comes after the writes and does not affect the result: the negotiation is saved even if the
    // user declines the task.
    OfferAutomaticTask();
    // OpenVhcNegotiationDetails() returns this flag to its caller. It is not taken back when a
    // later edit in the same window is dropped.
    m_saved = true;
    return true;
}

// Collects what is missing into two lists, required and recommended, and reports them together at
// the end, so the user sees the gaps in one message and not one at a time.
bool TfrmVhcNegotiationDetails::CheckHeader()
{
    QStringList recommended, required;
    QList<QWidget *> controls;
    const QVariant cus = ndHeadValue("CUS_ID");
    // A partner id of 0 is handed over as null so that it counts as missing. The setting that
    // governs this check is the one that also hides the prospect's fields in the lead section.
    CheckRequiredValue(recommended, required, ndText(4000406, "Partner név"),
                       QStringLiteral("fordcz_lms_customer_required"), nullptr, nullptr,
                       cus.toInt() != 0 ? cus : QVariant());
    auto worker = [&](TZComboEdit *e, QLabel *label) {
        const int key = e->CustomValue().toInt();
        CheckRequiredValue(recommended, required, label->text(), QString(), nullptr, e,
                           key != 0 ? QVariant(key) : QVariant());
    };
    worker(cmbeSalesman, lbSalesman);
    worker(cmbeAdministrator, lbAdministrator);
    CheckRequiredLookup(recommended, required, lbStatus->text(), QString(), nullptr, dblcmbStatus);
    CheckRequiredLookup(recommended, required, lbState->text(), QString(), nullptr, dblcmbState);
    TdmVhcNegotiation *m = ndDm();
    // The substatus is asked for only when the list for the present status has entries; otherwise
    // the user would have to fill a box with nothing to choose from.
    if (m && m->mdVHC_NEG_SUBSTATUS->Active() && !m->mdVHC_NEG_SUBSTATUS->IsEmpty())
        CheckRequiredLookup(recommended, required, lbSubStatus->text(),
                            QStringLiteral("_vhc_neg_base_negotiate_required_field_substatus"), &controls,
                            dblcmbSubStatus);
    // Just the substatus check gets the list of controls, so this box is the one field that can
    // receive the focus here. A closed or disabled box is left alone.
    if (isVisible() && !controls.isEmpty() && controls.first()->isEnabled())
        controls.first()->setFocus();
    return NegReportMissingFields(required, recommended);
}

// Partner and contact go through the same two steps, the check before vouchering and the required
// fields, and either is skipped when its id is 0. The first failure ends the save.
bool TfrmVhcNegotiationDetails::CheckPartners()
{
    // The codes and the suffixes below have twenty entries each and are handed over together, so
    // an entry added to one list needs its counterpart at the same place in the other.
    static const QList<int> codes{13, 15, 16, 17, 31, 32, 21, 20, 22, 19, 40, 39, 25, 26, 27, 28, 29, 30, 41, 42};
    static const char *const suffixes[] = {"name",
                                           "postcode",
                                           "city",
                                           "address",
                                           "country_code",
                                           "county",
                                           "phone",
                                           "mobile",
                                           "fax",
                                           "email",
                                           "birth_name",
                                           "mother_name",
                                           "person_number",
                                           "identity_card_number",
                                           "tax_number",
                                           "eu_tax_number",
                                           "corporate_ico_number",
                                           "bank_account_number",
                                           "birth_place",
                                           "birth_date"};
    // Builds the full setting names from a prefix: "vhc_neg_cus_negotiate_required_field_cus_" and
    // "city" give "vhc_neg_cus_negotiate_required_field_cus_city". Partner and contact use
    // different prefixes, so their required fields are set separately.
    auto settings = [](const char *prefix) {
        QStringList out;
        for (const char *s : suffixes)
            out << QLatin1String(prefix) + QLatin1String(s);
        return out;
    };
    const QString prefix = ndHeadValue("SERIAL_NUMBER_PREFIX").toString();
    const int cus = ndHeadValue("CUS_ID").toInt();
    const int contact = ndHeadValue("CUS_CONTACT_ID").toInt();
    if (cus != 0) {
        if (!CheckCusPdpBeforeVouchering(cus, prefix, QString()))
            return false;
        TdmVhcNegotiation *m = ndDm();
        // This check applies to negotiations with a Mercedes vehicle and needs a partner, which is
        // why it stands inside the partner's branch; the contact id may be 0 here.
        if (m && m->HasMercedesVehicle() &&
            !CheckMercedesCrmContact(cus, contact, prefix, QStringLiteral("MERCEDES-BENZ")))
            return false;
        if (!checkCustomerRequiredFields(cus, codes, settings("vhc_neg_cus_negotiate_required_field_cus_"),
                                         ndText(4000312, "Partner")))
            return false;
    }
    if (contact != 0) {
        if (!CheckCusPdpBeforeVouchering(contact, prefix, QString()))
            return false;
        if (!checkCustomerRequiredFields(contact, codes, settings("vhc_neg_cus_cont_negotiate_required_field_cus_"),
                                         ndText(4000313, "Partner kapcsolat")))
            return false;
    }
    return true;
}

bool TfrmVhcNegotiationDetails::CheckNextStep()
{
    // One of the three dates is enough, whichever it is, and then the parameter is not even read.
    if (!ndHeadValue("PLAN_PURCHASE_DATE").isNull() || !ndHeadValue("NEXT_CALLBACK_DATE").isNull() ||
        !ndHeadValue("NEXT_NEGOTIATION_DATE").isNull())
        return true;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int level = dm ? dm->GetSysParamInt(QStringLiteral("vhc_neg_task_next_step_required")) : 0;
    // Level 2 recommends a next step and level 3 demands it. Other values, and 0 when there is no
    // shell module, switch the check off.
    if (level != 2 && level != 3)
        return true;
    // The task section comes forward before the message, so the user finds the date fields in
    // front of them afterwards.
    btnNavigateClick(secTask);
    // The names fill the three "%s" marks of either message in this order, so both texts need
    // exactly these three places for them.
    const QVariantList names{ndText(4200045, "Tervezett vásárlás időpontja"),
                             ndText(4200046, "Következő visszahívás időpontja"),
                             ndText(4200047, "Következő tárgyalás időpontja")};
    // At level 2 the answer decides: Yes lets the save go on without a date, No stops it. At level
    // 3 the message below offers no choice and the save stops.
    if (level == 2)
        return AppMessageDlg(FormatB(ndText(4200070, "FIGYELEM! Ön nem adta meg a következő lépés dátumát, az "
                                                      "alábbiak közül legalább egy megadása javasolt:%b%b -%s%b "
                                                      "-%s%b -%s%b%bFolytatja következő lépés megadása nélkül a "
                                                      "műveletet?"),
                                     names),
                             mtConfirmation, mbYes | mbNo) == mrYes;
    AppMessageDlg(FormatB(ndText(4200071, "FIGYELEM! Ön nem adta meg a következő lépés dátumát, az alábbiak "
                                           "közül legalább egy megadása kötelező:%b%b -%s%b -%s%b -%s"),
                          names),
                  mtWarning, mbOK);
    return false;
}

bool TfrmVhcNegotiationDetails::CheckCalendarTasks()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TdmVhcNegotiation *m = ndDm();
    if (!dm || !m)
        return true;
    const int level = dm->GetSysParamInt(QStringLiteral("vhc_neg_task_required"));
    // The levels mean the same as in CheckNextStep(): 2 recommends the calendar entry, 3 demands
    // it, and other values skip the check.
    if (level != 2 && level != 3)
        return true;
    // Today is taken from the server, so a wrong clock on the workstation does not change which
    // dates count as past.
    const QDate today = dm->GetServerDateTime().date();
    // Ties each date column to the task type that stands for it in the calendar. The order has to
    // match the array of buttons further down, which is read with the same index.
    const struct
    {
        const char *column;
        const char *code;
        int nameId;
        const char *name;
    } dates[] = {{"PLAN_PURCHASE_DATE", "NEGOTIATION_PLAN_PURCHASE", 4200045, "Tervezett vásárlás időpontja"},
                 {"NEXT_CALLBACK_DATE", "NEGOTIATION_NEXT_CALLBACK", 4200046, "Következő visszahívás időpontja"},
                 {"NEXT_NEGOTIATION_DATE", "NEGOTIATION_NEXT_NEGOTIOATE", 4200047, "Következő tárgyalás időpontja"}};
    auto *tasks = qobject_cast<TframeVhcNegotiationTask *>(m_frames[secTask]);
    for (int i = 0; i < 3; ++i) {
        const QVariant value = ndHeadValue(dates[i].column);
        // An empty or past date needs no calendar entry. Today still counts as ahead: with today
        // the 10th, a date on the 9th is skipped and one on the 10th is checked.
        if (value.isNull() || value.toDateTime().date() < today)
            continue;
        int typeId = 0;
        QString typeName;
        dm->GetTaskTypeIdName(typeId, typeName, QLatin1String(dates[i].code), QString());
        // The date is covered when the negotiation already has a task of this type, and the loop
        // goes on to the next date.
        if (m->HasNegTask(typeId, QString(), true, true))
            continue;
        btnNavigateClick(secTask);
        const QString name = ndText(dates[i].nameId, dates[i].name);
        // Stays false at level 3, so the first uncovered date ends the save. At level 2 a Yes
        // moves on to the next date, so the user may be asked up to three times.
        bool ok = false;
        if (level == 2)
            ok = AppMessageDlg(FormatB(ndText(4200072, "FIGYELEM! Ön beállította a(z) \"%s\" dátumot, így javasolt "
                                                        "erről naptárbejegyzés feladatot létrehozni.%bFolytatja "
                                                        "feladat naptárbejegyzés nélkül a műveletet?"),
                                       {name}),
                               mtConfirmation, mbYes | mbNo) == mrYes;
        else
            AppMessageDlg(FormatB(ndText(4200073, "FIGYELEM! Amennyiben beállította a(z) \"%s\" dátumot, úgy "
                                                   "kötelező erről naptárbejegyzés feladatot létrehozni!"),
                                  {name}),
                          mtWarning, mbOK);
        if (!ok) {
            if (tasks) {
                // The index of the date picks the button that belongs to it, so the focus lands
                // where the missing calendar entry can be made.
                QPushButton *buttons[3] = {tasks->btnPlanPurchaseDate, tasks->btnNextCallbackDate,
                                           tasks->btnNextNegotioationDate};
                if (buttons[i]->isEnabled())
                    buttons[i]->setFocus();
            }
            return false;
        }
    }
    return true;
}

void TfrmVhcNegotiationDetails::OfferAutomaticTask()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TdmVhcNegotiation *m = ndDm();
    if (!dm || !m)
        return;
    const int type = dm->GetSysParamInt(QStringLiteral("crm_vhc_neg_task_type"));
    // A type of 0 switches the offer off. If the negotiation already has a task of this type the
    // question is not asked again, so repeated saves do not pile up entries.
    if (type == 0 || m->HasNegTask(type, QString(), false, false))
        return;
    if (AppMessageDlg(ndText(4200123, "Létrehozzon a program egy automatikus naptár bejegyzést a tárgyalási napló "
                                       "elkészítéséről?"),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    const QDateTime end = dm->GetServerDateTime();
    // The entry covers the time just spent: it ends now and starts the set number of minutes
    // earlier. With 30 minutes at 14:00 it runs from 13:30, as 60 * 30 seconds are taken off.
    const QDateTime start = end.addSecs(-60 * dm->GetSysParamInt(QStringLiteral("crm_vhc_neg_task_interval")));
    int taskId = 0;
    ShowWeeklyPlanner(taskId, dm->GetSysParamStr(QStringLiteral("crm_vhc_neg_task_name")), type, GetCurrentUserId(),
                      GetNegotiationPartnerId(), m->GetNegVehicleTypeFlags(), 0, start, end, true, 0);
    // The planner may have created a task, so the list is read again for the task section to show
    // it.
    m->LoadNegTasks(GetNegotiationCusId(), GetNegotiationContactId());
}

// Ignoring the event keeps the window open; this happens when the user cancels the question about
// saving or when the save is refused.
void TfrmVhcNegotiationDetails::closeEvent(QCloseEvent *event)
{
    if (!ZFormCloseQuery()) {
        event->ignore();
        return;
    }
    TZForm::closeEvent(event);
}

bool TfrmVhcNegotiationDetails::ZFormCloseQuery()
{
    // Pending changes are offered for saving first, with a null sender because the window is about
    // to go. Without changes the button is disabled and no question comes up.
    if (m_mode != modeView && btnSave->isEnabled())
        btnSaveClick(nullptr);
    // View mode means that the user answered Yes with success or No. Still being in an editing
    // mode with the button enabled means Cancel or a refused save, and the window must stay.
    return m_mode == modeView || !btnSave->isEnabled();
}

// --- Versions, records and the functions of a saved record -----------------------------------

bool TfrmVhcNegotiationDetails::SavedRecordFunction(QAbstractButton *button)
{
    // Reports, histories and versions work on the stored record, so the window must show exactly
    // that: either view mode with an id, or an editing mode in which nothing has been changed yet.
    const bool saved = (m_id != 0 && m_mode == modeView) || (m_mode != modeView && !btnSave->isEnabled());
    if (!saved) {
        QString caption = button->text();
        // The mark for the shortcut key is taken out for the message, so "&Riportok" appears as
        // "Riportok".
        caption.remove(QLatin1Char('&'));
        AppMessageDlg(FormatB(ndText(4200126, "FIGYELEM! A(z) \"%s\" funkció csak mentett tárgyalási napló rekord "
                                               "estén érhető el!"),
                              {caption}),
                      mtWarning, mbOK);
    }
    return saved;
}

void TfrmVhcNegotiationDetails::btnReportsClick()
{
    if (!SavedRecordFunction(btnReports))
        return;
    ShowVhcNegotiationReports(this, m_id, m_guid, m_readOnly);
}

void TfrmVhcNegotiationDetails::btnEventHistoryClick()
{
    if (!SavedRecordFunction(btnEventHistory))
        return;
    ShowVhcNegotiationDetailsHistory(this, m_id, m_guid, QString(), 0, m_readOnly);
}

// The caller must have released the old lock and set m_locked for the new record, because m_id is
// overwritten here. The mode is set before loading, since LoadNegotiation() takes a different path
// for a new record.
void TfrmVhcNegotiationDetails::switchTo(int id, const QString &guid, const QString &serial, int mode)
{
    m_id = id;
    m_guid = guid;
    m_serial = serial;
    m_mode = mode;
    m_loading = true;
    LoadNegotiation(true);
    m_loading = false;
    // The frames still show the former record and mode, so they are made anew once the tables hold
    // the new data.
    BuildSections();
}

void TfrmVhcNegotiationDetails::btnRevisionHistoryClick()
{
    if (!SavedRecordFunction(btnRevisionHistory))
        return;
    // The chooser works on a copy. m_readOnly takes it over only when the chosen version is
    // locked, so a refused lock leaves the window's state as it was.
    bool readOnly = m_readOnly;
    const int chosen = ChooseVhcNegotiationRevision(this, m_id, m_guid, readOnly);
    if (chosen == 0 || chosen == m_id)
        return;
    // The new lock first: the shown version stays held until the other one is.
    if (!lockRecord(chosen, ebSerialNumber->text()))
        return;
    // Releases the version shown so far, which works because m_id still holds its number. The call
    // clears m_locked, so the flag for the new lock is set after it.
    unlockRecord();
    m_readOnly = readOnly;
    m_locked = true;
    switchTo(chosen, m_guid, m_serial, modeView);
}

void TfrmVhcNegotiationDetails::btnNewRevisionClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TdmVhcNegotiation *m = ndDm();
    if (!dm || !m)
        return;
    if (m_vehicleKind == 1 && !dm->CheckRight(QStringLiteral("ncar_func_edit")))
        return;
    if (m_vehicleKind == 2 && !dm->CheckRight(QStringLiteral("ucar_func_edit")))
        return;
    if (!SavedRecordFunction(btnNewRevision))
        return;
    if (AppMessageDlg(ndText(4200127, "Kíván új verziót létrehozni a tárgyalási naplóból?"), mtConfirmation,
                      mbYes | mbNo) != mrYes)
        return;
    // The id goes in as that of the present version and comes back as that of the copy. If it is
    // unchanged no version was made, and the window stays as it is.
    int id = m_id;
    m->CopyVhcNegotiation(id);
    if (id == m_id)
        return;
    // The new version is edited under its own lock; without it the window only shows it.
    const bool locked = lockRecord(id, m_serial);
    // The old version is given up whether or not the new one could be locked, as the window moves
    // to the new one in either case. m_locked then records what was really obtained, so that a
    // lock held by someone else is not released later.
    unlockRecord();
    m_locked = locked;
    m_readOnly = false;
    switchTo(id, m_guid, m_serial, locked ? modeModify : modeView);
}

// Moves the cursor of the list the window was opened from, so the list stands on the record shown
// here. It does nothing when the controller is not a grid with a dataset.
void TfrmVhcNegotiationDetails::btnPreviousNextClick(bool next)
{
    auto *grid = qobject_cast<TZDBGrid *>(m_dataController);
    TDataSet *set = grid && grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
    if (!set)
        return;
    // An empty or closed set gives id 0 and read-only. Otherwise a state other than 1 makes the
    // record read-only.
    auto read = [set](int &id, QString &guid, QString &serial, bool &readOnly) {
        if (!set->Active() || set->IsEmpty()) {
            id = 0;
            guid.clear();
            serial.clear();
            readOnly = true;
            return;
        }
        id = set->FieldByName(QStringLiteral("ID"))->AsInteger();
        guid = set->FieldByName(QStringLiteral("GUID"))->AsString();
        serial = set->FieldByName(QStringLiteral("SERIAL_NUMBER"))->AsString();
        readOnly = set->FieldByName(QStringLiteral("STATE_ID"))->AsInteger() != 1;
    };
    // Each attempt starts from this row, so turning round leads to the neighbour on the other side
    // and not back to the start.
    const int startRow = set->RecNo();
    bool forward = next;
    // One try in each direction; a neighbour held by another user is shown without lock.
    for (int attempt = 0; attempt < 2; ++attempt) {
        set->SetRecNo(startRow);
        // At the end of the list the direction turns: on row 5 of 5, next finds no row, and the
        // second attempt goes to row 4. In a list with one row both attempts fail.
        if (forward && set->RecNo() < set->RecordCount())
            set->Next();
        else if (!forward && set->RecNo() > 1)
            set->Prior();
        else {
            forward = !forward;
            continue;
        }
        int id = 0;
        QString guid, serial;
        bool readOnly = true;
        read(id, guid, serial, readOnly);
        if (id == m_id)
            continue;
        // The neighbour is shown only if its lock is granted. If it is refused the search turns to
        // the other side: from row 3, next tries row 4 and then row 2. The old lock is released
        // after the new one is held.
        if (lockRecord(id, serial)) {
            unlockRecord();
            m_locked = id > 0;
            m_readOnly = readOnly;
            switchTo(id, guid, serial, modeView);
            return;
        }
        forward = !forward;
    }
    // Neither side gave a record, so the list goes back to the row that this window still shows.
    set->SetRecNo(startRow);
}

// --- Opening ---------------------------------------------------------------------------------

bool OpenVhcNegotiationDetails(const TVhcNegotiationOpen &request)
{
    if (!EnsureDmVHC() || !EnsureDmVhcNegotiation())
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    // The lock is taken before the window exists, so a record edited elsewhere does not open at
    // all. A new record has no id and skips this step.
    if (request.id >= 1 &&
        !dm->LockRecord(QLatin1String(kLockTable), request.id, request.serialNumber,
                        ndText(4200122, "A választott tárgyalási naplót más szerkeszti.")))
        return false;
    int prefixId = 0;
    QString prefix;
    // A new negotiation needs a prefix for its serial number before the window opens. An empty one
    // means that none was chosen, and then there is nothing to open.
    if (request.mode == TfrmVhcNegotiationDetails::modeInsert) {
        prefix = ChooseNegotiationPrefix(11, request.vehicleKind, prefixId);
        if (prefix.isEmpty())
            return false;
    }
    QWidget *owner = request.owner ? request.owner : QApplication::activeWindow();
    std::unique_ptr<TfrmVhcNegotiationDetails> window;
    // When a constructor throws, the destructor of that object does not run, so unlockRecord() is
    // not reached and the lock taken above has to be released here. The exception then goes on to
    // the caller.
    try {
        window = std::make_unique<TfrmVhcNegotiationDetails>(owner, request, prefixId, prefix);
    } catch (...) {
        // A window that could not be filled leaves no lock behind.
        if (request.id >= 1)
            dm->UnlockRecord(QLatin1String(kLockTable), request.id);
        throw;
    }
    const int start = request.startSection;
    // The numbers 4 to 7 are the media, financing, vehicle and trade-in sections; other requests
    // fall back to 0, the partner. The button has to be down before exec(), because
    // BuildSections() opens the section whose button it finds down.
    window->SectionButton(start >= 4 && start <= 7 ? start : 0)->setChecked(true);
    window->exec();
    // The result is read while the window still exists. Its destructor then stores the layout
    // choice, releases the lock and deletes the frames.
    return window->Saved();
}
