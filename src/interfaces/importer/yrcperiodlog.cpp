/*
 * Provides the common part of a log window that lists rows for a period: filters, grid, buttons
 * and the saved size and layout. A derived window describes itself in a setup struct and connects
 * the search and action buttons, which are only created here. Its search is expected to call
 * DatesGiven, then build the request with PeriodDocument, and hand the result to ShowRows. The
 * remembered preset is kept in step with the date editors, with -1 standing for dates set by hand.
 */
#include "interfaces/importer/yrcperiodlog.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "interfaces/importer/yrcncarreports.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using qiro::workshop::WsButton;

// The setup is read only during construction and its layout name is copied, so the caller may pass
// a temporary.
TYrcPeriodLogForm::TYrcPeriodLogForm(const TYrcPeriodLogSetup &setup, QWidget *owner)
    : TZForm(owner), m_rows(std::make_unique<TZRpcClientDBDataset>()), m_layout(QLatin1String(setup.layout)),
      m_source(std::make_unique<TDataSource>())
{
    SetName(QLatin1String(setup.name));
    setWindowTitle(GetLangText(setup.titleId, QString::fromUtf8(setup.title)));
    m_source->SetDataSet(m_rows.get());
    auto *filters = new QGridLayout;
    lInterval =
        AddYrcDateRange(this, filters, 0, {1000292, "Dátum", "de_from", "de_to", "btnInterval", nullptr},
                        de_from, de_to, btnInterval, nullptr, m_preset);
    cbx_sended_to = new QCheckBox(GetLangText(setup.boxTextId, QString::fromUtf8(setup.boxText)), this);
    cbx_sended_to->setObjectName(QStringLiteral("cbx_sended_to"));
    filters->addWidget(cbx_sended_to, 0, 4);
    b_search = WsButton(this, "b_search", 1000038, QStringLiteral("Search"));
    auto *top = new QHBoxLayout;
    top->addLayout(filters);
    top->addWidget(b_search);
    top->addStretch(1);
    cx_grid = new TZcxGrid(this);
    cx_grid->setObjectName(QStringLiteral("cx_grid"));
    tv = qiro::masterdata::CreateRegisterView(cx_grid, setup.columns, m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    btn_exit = WsButton(this, "btn_exit", 1005009, QStringLiteral("Odísť"));
    btn_action = WsButton(this, setup.actionName, setup.actionTextId, QString::fromUtf8(setup.actionText));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_action);
    buttons->addStretch(1);
    buttons->addWidget(btn_exit);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(cx_grid, 1);
    main->addLayout(buttons);
    resize(1250, 640);
    // Comes after resize and after the view is created: the saved size replaces the default one,
    // and the grid layout needs the view's columns.
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
        crm->LoadFormDimensions(this);
        crm->LoadGridLayout(m_layout, tv);
    }
    const TDateTime today = qiro::ToDateTime(qiro::ClockToday());
    // Set before the change handlers are connected, so the starting dates do not pass through
    // them.
    de_from->SetDate(today);
    de_to->SetDate(today);
    // A date changed in its field, typed or taken from its calendar, is no preset any more.
    // The interval dialog sets its own preset after it has filled the fields.
    for (TZDateEdit *e : {de_from, de_to})
        connect(e, &TZCustomMaskEdit::OnChange, this, [this] {
            if (!m_settingPeriod)
                m_preset = -1;
        });
    connect(btn_exit, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TYrcPeriodLogForm::~TYrcPeriodLogForm() = default;

// While the flag is up, the change handler leaves m_preset alone. The number is stored after the
// dates, so ApplyPreset(3) ends with Preset() giving 3.
void TYrcPeriodLogForm::ApplyPreset(int preset)
{
    m_settingPeriod = true;
    ApplyDateIntervalPreset(de_from, de_to, preset);
    m_settingPeriod = false;
    m_preset = preset;
}

// Stops at the first missing date, so two empty editors give one message. Both share one caption,
// whose "&" shortcut mark is removed for the text: "&Dátum" is reported as "Dátum".
bool TYrcPeriodLogForm::DatesGiven()
{
    for (TZDateEdit *e : {de_from, de_to})
        if (!qiro::ToOptionalQDate(e->Date()).isValid()) {
            AppMessageDlg(FormatB(GetLangText(-30089, QStringLiteral("%s required!")),
                                  {lInterval->text().remove(u'&')}),
                          mtWarning, mbOK);
            if (e->isEnabled() && e->isVisible())
                e->setFocus();
            return false;
        }
    return true;
}

// Call it after DatesGiven, because a missing date would go out as an empty string. 5 March 2024
// is sent as "2024-03-05".
QVariant TYrcPeriodLogForm::PeriodDocument(const char *boxParam, const QString &ticked,
                                           const QString &unticked) const
{
    return YrcDocument({{"pdate_from", qiro::ToOptionalQDate(de_from->Date()).toString(Qt::ISODate)},
                        {"pdate_to", qiro::ToOptionalQDate(de_to->Date()).toString(Qt::ISODate)},
                        {boxParam, cbx_sended_to->isChecked() ? ticked : unticked}});
}

void TYrcPeriodLogForm::ShowRows(const QVariant &rows)
{
    // The earlier result is closed first, so a new search replaces the rows.
    m_rows->Close();
    m_rows->LoadJsonResult(rows);
    if (tv->isEnabled() && tv->isVisible())
        tv->setFocus();
}

void TYrcPeriodLogForm::done(int result)
{
    // Saved before the base class ends the dialog. Without the data module nothing is kept and the
    // window closes all the same.
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
        crm->SaveFormDimensions(this, QString(), true);
        crm->SaveGridLayout(m_layout, tv);
    }
    TZForm::done(result);
}
