/*
 * Fills a read-only grid with a partner's consent records and takes the focused row to the consent
 * window, the statement template or the OneDoc deep link. Load stores the card context, then
 * ReloadCustomerGdprData asks the server for the rows with the two tristate boxes as filters. The
 * actions read their row through rowValue, so the grid's focus decides what is edited or printed.
 * SetGdprDataButtons has to run after a change of rows, focus or context, because EditStatement
 * and btn_onedocClick trust the enabled state of their buttons.
 */
#include "partners/customergdprpage.h"
#include "partners/externalregisters.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/customerpdp.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace qiro::partners;

namespace {

// Marketing, then non-marketing: post, e-mail, phone, fax, ZIZ, social network.
const char *const gdprConsents[] = {"PDP_MARKETING_POSTAL",     "PDP_MARKETING_EMAIL",     "PDP_MARKETING_PHONE",
                                    "PDP_MARKETING_FAX",        "PDP_MARKETING_ZIZ",       "PDP_MARKETING_SOCIAL",
                                    "PDP_NON_MARKETING_POSTAL", "PDP_NON_MARKETING_EMAIL", "PDP_NON_MARKETING_PHONE",
                                    "PDP_NON_MARKETING_FAX",    "PDP_NON_MARKETING_ZIZ",   "PDP_NON_MARKETING_SOCIAL"};
// Pairs with gdprConsents by index: the constructor reads both arrays at the same i, so an entry
// moved in one must move in the other. Index 6, for example, joins PDP_NON_MARKETING_POSTAL to
// "NEM marketing - postai levél".
const char *const gdprConsentCaptions[] = {
    "Marketing - postai levél", "Marketing - e-mail",     "Marketing - telefon",     "Marketing - telefax",
    "Marketing - ZIZ / MMS",    "Marketing - szociális háló", "NEM marketing - postai levél",
    "NEM marketing - e-mail",   "NEM marketing - telefon",    "NEM marketing - telefax",
    "NEM marketing - ZIZ / MMS", "NEM marketing - szociális háló"};

// The partially checked state gives an invalid QVariant, which ReloadCustomerGdprData takes as
// "send no filter for this flag"; the other two states ask for one value of it.
QVariant gdprFlagFilter(const TZCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return QStringLiteral("Y");
    case Qt::Unchecked:
        return QStringLiteral("N");
    default:
        return QVariant();
    }
}

QDate gdprDate(const QVariant &v)
{
    // Ten characters are the length of yyyy-MM-dd, so a value that carries a time after the date
    // still parses. Empty or malformed text gives an invalid QDate instead of an error.
    const QString text = v.toString().left(10);
    return QDate::fromString(text, Qt::ISODate);
}

} // namespace

TCusGdprDataPage::TCusGdprDataPage(QWidget *parent) : TCusCardPage(parent)
{
    setObjectName(QStringLiteral("ts_customer_gdpr_data"));
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    // The source holds a raw pointer to the dataset. m_rows is declared before m_source in the
    // class, so the source is destroyed first.
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    tv_customer_gdpr_data = new TZcxGridDBTableView(this);
    tv_customer_gdpr_data->setObjectName(QStringLiteral("tv_customer_gdpr_data"));
    tv_customer_gdpr_data->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Columns appear in the order of these calls. Captions hold accented letters and need
    // fromUtf8, while the field names are plain ASCII.
    const auto column = [this](const char *field, const char *caption) {
        TZcxGridDBColumn *c = tv_customer_gdpr_data->CreateColumn();
        c->SetFieldName(QString::fromLatin1(field));
        c->SetCaption(GetLangText(0, QString::fromUtf8(caption)));
        return c;
    };
    // The own company's consent first, then the controllers by name.
    column("DATA_CONTROLLER_SELF_FLAG", "Saját cég")->SetSortOrder(qiro::grid::SortOrder::Descending);
    column("DATA_CONTROLLER_NAME", "Adatkezelő")->SetSortOrder(qiro::grid::SortOrder::Ascending);
    column("BRAND_NAME", "Márka");
    column("PDP_STATEMENT_EXISTS", "Nyilatkozott");
    column("PDP_LICENCE_BEGIN_DATE", "Engedélyezés dátum");
    column("PDP_LICENCE_END_DATE", "Érvényesség dátum");
    // 12 is the length of both consent arrays and is written out, so it must change together with
    // them.
    for (int i = 0; i < 12; ++i)
        column(gdprConsents[i], gdprConsentCaptions[i]);
    column("PDP_ENABLE_DATA_TRANSMISSION", "Hozzájárul az adatok adatfeldolgozóhoz való továbbításához");
    column("PDP_LICENCE_REVOCATION_DATE", "Engedély visszavonás dátum");
    column("ARCHIVE_FLAG", "Archív");
    // Hidden from the user; the button logic reads DELETED_FLAG from the dataset through rowValue,
    // not from this column.
    column("DELETED_FLAG", "Törölt")->SetVisible(false);
    column("RECORD_CREATE_DATE", "Rögzítés dátum");
    column("RECORD_CREATE_USER_NAME", "Rögzítő ügyintéző");
    column("SITE_NAME", "Rögzítő telephely");
    tv_customer_gdpr_data->SetDataSource(m_source.get());
    tv_customer_gdpr_data->installEventFilter(this);
    // A statement given shows green, a missing one red.
    tv_customer_gdpr_data->OnCustomDrawCell = [this](int row, int column, bool, QColor &, QColor &brush) {
        TZcxGridDBColumn *c = tv_customer_gdpr_data->GetColumn(column);
        // Testing the field name instead of a column number keeps the colour on the right cells
        // when columns are added or moved.
        if (!c || c->FieldName() != QLatin1String("PDP_STATEMENT_EXISTS"))
            return;
        // Anything but "Y", an empty cell included, is painted red.
        brush = tv_customer_gdpr_data->CellText(row, column) == QLatin1String("Y") ? QColor(Qt::green) : QColor(Qt::red);
    };
    btn_customer_gdpr_data_mod = CardPageButton(this, "btn_customer_gdpr_data_mod", 1000033, "Módosít");
    btn_customer_gdpr_data_view = CardPageButton(this, "btn_customer_gdpr_data_view", 0, "Megtekint");
    btn_customer_gdpr_data_print_dot =
        CardPageButton(this, "btn_customer_gdpr_data_print_dot", 0, "Nyilatkozat sablon generálás");
    btn_onedoc = CardPageButton(this, "btn_onedoc", 0, "OneDoc");
    btn_onedoc->hide();
    chk_customer_gdpr_data_archive = new TZCheckBox(GetLangText(0, QStringLiteral("Archív")), this);
    chk_customer_gdpr_data_archive->setObjectName(QStringLiteral("chk_customer_gdpr_data_archive"));
    chk_customer_gdpr_data_deleted = new TZCheckBox(GetLangText(0, QStringLiteral("Törölt")), this);
    chk_customer_gdpr_data_deleted->setObjectName(QStringLiteral("chk_customer_gdpr_data_deleted"));
    // Both boxes start unchecked, so the first load asks for flags "N". The state is set before
    // stateChanged is connected further down; otherwise it would start a reload from inside the
    // constructor.
    for (TZCheckBox *c : {chk_customer_gdpr_data_archive, chk_customer_gdpr_data_deleted}) {
        c->setTristate(true);
        c->setCheckState(Qt::Unchecked);
    }
    chk_customer_gdpr_data_deleted->hide();
    auto *buttons = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btn_customer_gdpr_data_mod, btn_customer_gdpr_data_view,
                                                        btn_customer_gdpr_data_print_dot, btn_onedoc,
                                                        chk_customer_gdpr_data_archive,
                                                        chk_customer_gdpr_data_deleted})
        buttons->addWidget(w, 0, Qt::AlignLeft);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(tv_customer_gdpr_data, 1);
    layout->addLayout(buttons);
    connect(btn_customer_gdpr_data_mod, &QPushButton::clicked, this, [this] { EditStatement(1); });
    connect(btn_customer_gdpr_data_view, &QPushButton::clicked, this, [this] { EditStatement(2); });
    connect(btn_customer_gdpr_data_print_dot, &QPushButton::clicked, this, [this] { GenerateCustomerPdpTemplate(); });
    connect(btn_onedoc, &QPushButton::clicked, this, [this] { btn_onedocClick(); });
    for (TZCheckBox *c : {chk_customer_gdpr_data_archive, chk_customer_gdpr_data_deleted})
        connect(c, &QCheckBox::stateChanged, this, [this] { ReloadCustomerGdprData(true); });
    connect(tv_customer_gdpr_data, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { SetGdprDataButtons(); });
    connect(tv_customer_gdpr_data, &QAbstractItemView::doubleClicked, this, [this] {
        if (btn_customer_gdpr_data_view->isEnabled())
            EditStatement(2);
    });
    // There is no row yet, so rowValue yields invalid values, PARTNER_ID converts to 0 and the
    // three row buttons start disabled.
    SetGdprDataButtons();
}

TCusGdprDataPage::~TCusGdprDataPage() = default;

void TCusGdprDataPage::Load(const TCardPageContext &context, bool force)
{
    // Must come before the reload, which takes cusId from m_context. Even when the rows are kept,
    // the reload refreshes the buttons, so a change of editable or guid alone takes effect.
    m_context = context;
    ReloadCustomerGdprData(force);
}

// Returns an invalid QVariant when the dataset is closed, the grid is empty, nothing is focused or
// the field is missing. Callers convert the result directly and then get 0 or an empty string,
// which counts as "no record" or "flag not set".
QVariant TCusGdprDataPage::rowValue(const char *field) const
{
    if (!m_rows->Active() || tv_customer_gdpr_data->RowCount() == 0 || tv_customer_gdpr_data->FocusedRowIndex() < 0)
        return QVariant();
    // The grid can be sorted, so its row index is first turned into the position that ValueAt
    // expects.
    const int at = tv_customer_gdpr_data->RowPosition(tv_customer_gdpr_data->FocusedRowIndex());
    const TField *f = m_rows->FindField(QString::fromLatin1(field));
    return f && at >= 0 ? m_rows->ValueAt(at, f) : QVariant();
}

void TCusGdprDataPage::ReloadCustomerGdprData(bool force)
{
    // Without force the rows are kept if they are open and belong to the same partner. A failed
    // call leaves the dataset closed, so the next Load tries again although m_loadedFor is already
    // set.
    if (!force && m_rows->Active() && m_loadedFor == m_context.cusId) {
        SetGdprDataButtons();
        return;
    }
    const int focused = tv_customer_gdpr_data->FocusedRowIndex();
    m_rows->Close();
    m_loadedFor = m_context.cusId;
    qiro::NamedValueDocument filter;
    filter.put(QStringLiteral("partner_id"), m_context.cusId);
    if (const QVariant f = gdprFlagFilter(chk_customer_gdpr_data_archive); f.isValid())
        filter.put(QStringLiteral("archive_flag"), f);
    if (const QVariant f = gdprFlagFilter(chk_customer_gdpr_data_deleted); f.isValid())
        filter.put(QStringLiteral("deleted_flag"), f);
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && dm->CheckInterface(QStringLiteral("MercedesOneDocInterface")))
        filter.put(QStringLiteral("onedoc"), QStringLiteral("Y"));
    QVariant reply;
    // For cusId 0 no call is made and the dataset stays closed, which leaves the page without
    // rows.
    if (m_context.cusId != 0 && GetCustomerGdprData(QVariant::fromValue(filter), reply, false))
        m_rows->LoadJsonResult(reply);
    // Puts the focus back near its old place, clamped to the new row count: index 7 with five rows
    // left becomes 4, and -1 becomes 0.
    if (m_rows->Active() && tv_customer_gdpr_data->RowCount() > 0)
        tv_customer_gdpr_data->SetFocusedRowIndex(qBound(0, focused, tv_customer_gdpr_data->RowCount() - 1));
    SetGdprDataButtons();
}

void TCusGdprDataPage::SetGdprDataButtons()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString brand = rowValue("BRAND_NAME").toString().toUpper();
    // Upper-casing makes the brand test ignore case, and contains also accepts longer brand names.
    // The interface is asked for last, after the brand of the focused row has matched.
    const bool oneDoc = dm && (brand.contains(QLatin1String("MERCEDES")) || brand.contains(QLatin1String("SMART"))) &&
                        dm->CheckInterface(QStringLiteral("MercedesOneDocInterface"));
    for (TZButton *b : {btn_customer_gdpr_data_mod, btn_customer_gdpr_data_view, btn_customer_gdpr_data_print_dot})
        b->setVisible(!oneDoc);
    btn_onedoc->setVisible(oneDoc);
    btn_onedoc->setEnabled(oneDoc && m_context.editable && !m_context.guid.isEmpty());
    const bool partner = rowValue("PARTNER_ID").toInt() > 0;
    // An empty flag counts as live; just an explicit "Y" in either field blocks the change button,
    // while viewing and printing stay possible.
    const bool live = rowValue("DELETED_FLAG").toString() != QLatin1String("Y") &&
                      rowValue("ARCHIVE_FLAG").toString() != QLatin1String("Y");
    btn_customer_gdpr_data_mod->setEnabled(m_context.editable && partner && live);
    btn_customer_gdpr_data_view->setEnabled(partner);
    btn_customer_gdpr_data_print_dot->setEnabled(partner);
}

void TCusGdprDataPage::EditStatement(int mode)
{
    // Insert, Enter and Ctrl+Enter come here without passing a button, so the button's enabled
    // state is checked again. Ctrl+Enter on an archived record therefore does nothing.
    if (!(mode == 1 ? btn_customer_gdpr_data_mod : btn_customer_gdpr_data_view)->isEnabled())
        return;
    const auto flag = [this](const char *field) { return rowValue(field).toString() == QLatin1String("Y"); };
    TCusPdpConsent c;
    c.id = rowValue("ID").toInt();
    c.mode = mode;
    c.partnerId = m_context.cusId;
    c.retentionDays = rowValue("DEFAULT_RETENTION_TIME").toInt();
    // The second half of gdprConsents starts at 6: i = 2 reads PDP_MARKETING_PHONE and
    // PDP_NON_MARKETING_PHONE.
    for (int i = 0; i < 6; ++i) {
        c.marketing[i] = flag(gdprConsents[i]);
        c.nonMarketing[i] = flag(gdprConsents[6 + i]);
    }
    c.dataTransmission = flag("PDP_ENABLE_DATA_TRANSMISSION");
    c.statement = flag("PDP_STATEMENT_EXISTS");
    c.corporation = flag("IS_CORPORATION");
    c.beginDate = gdprDate(rowValue("PDP_LICENCE_BEGIN_DATE"));
    c.endDate = gdprDate(rowValue("PDP_LICENCE_END_DATE"));
    c.revocationDate = gdprDate(rowValue("PDP_LICENCE_REVOCATION_DATE"));
    c.templateId = rowValue("TEMPLATE_ID").toInt();
    c.templateCode = rowValue("TEMPLATE_CODE").toString();
    c.templateName = rowValue("TEMPLATE_NAME").toString();
    c.ownCompany = flag("DATA_CONTROLLER_SELF_FLAG");
    c.controllerPartnerId = rowValue("DATA_CONTROLLER_ID").toInt();
    c.controllerId = rowValue("CONTROLLER_ID").toInt();
    // The window is opened in both modes because it stands first in the condition; the rows are
    // fetched again after a confirmed change, not after a view.
    if (EditCustomerPdpConsent(c) && mode == 1)
        ReloadCustomerGdprData(true);
    tv_customer_gdpr_data->setFocus();
}

void TCusGdprDataPage::GenerateCustomerPdpTemplate()
{
    // The card is saved first if a save callback is set, and a failed save stops the printing.
    if (WriteCard && !WriteCard())
        return;
    QString code = rowValue("TEMPLATE_CODE").toString().trimmed();
    // A record without a template code falls back to a general one by partner kind; with no
    // IsCompany callback set, the private person's template is used.
    if (code.isEmpty())
        code = IsCompany && IsCompany() ? QStringLiteral("cus_pdp_statement_corp")
                                        : QStringLiteral("cus_pdp_statement_priv");
    PrintPdpStatementTemplate(this, m_context.cusId, code);
}

bool TCusGdprDataPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv_customer_gdpr_data && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Tested before plain Enter, since enter is true for both and the view branch would
        // otherwise swallow Ctrl+Enter. Returning true keeps the key from the grid.
        if ((enter && (k->modifiers() & Qt::ControlModifier)) || k->key() == Qt::Key_Insert) {
            EditStatement(1);
            return true;
        }
        if (enter) {
            EditStatement(2);
            return true;
        }
    }
    return TCusCardPage::eventFilter(watched, event);
}

void TCusGdprDataPage::btn_onedocClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !btn_onedoc->isEnabled())
        return;
    qiro::NamedValueDocument request;
    request.put(QStringLiteral("party_id"), m_context.cusId);
    request.put(QStringLiteral("party_guid"), m_context.guid);
    const QString uri =
        dm->GetAppSession()->Call(QStringLiteral("MercedesOneDocInterface.get_deeplink_uri"), {QVariant::fromValue(request)})
            .toString()
            .trimmed();
    if (uri.isEmpty())
        return;
    // Only a web page is opened, whatever the server hands back.
    if (!qiro::partners::OpenWebAddress(uri))
        return;
    // Sent after the page has been opened, so an empty address or a refused one leaves no request
    // recorded by this call.
    dm->GetAppSession()->Call(QStringLiteral("MercedesOneDocInterface.set_deeplink_request"), {m_context.cusId});
}
