/*
 * Runs a modal list that one query per partner fills and a paint callback marks.
 * ShowExpiredVehicleDocuments builds the form, calls Open and then exec, so the data is there
 * before the window appears. Open keeps the partner's id and the server's day in members:
 * CellExpired compares dates with that day while the grid paints, and b_car_dataClick uses the id
 * to run the same query again.
 */
#include "partners/alertcardata.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "framework/appevents.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

Talert_car_data_frm::Talert_car_data_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("alert_car_data_frm"));
    setWindowTitle(GetLangText(2102178, QStringLiteral("Lejárt műszaki vizsga, zöldkártya érvényességek")));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_query->SetSession(dm->GetAppSession());
    // m_source is declared after m_query in the class, so it is destroyed first and does not
    // outlive the data set it points to.
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    tv_data = new TZcxGridDBTableView(this);
    tv_data->setObjectName(QStringLiteral("tv_data"));
    tv_data->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const struct
    {
        const char *field;
        int id;
        const char *caption;
    } columns[] = {{"LIC_PLATE_NUM", 2200120, "Rendszám"},   {"VIN_NUMBER", 1004250, "Alvázszám"},
                   {"CARTYPE_DESC", 2204391, "Típus"},      {"MOTOR_TYPE", 1000712, "Motortípus"},
                   {"GREEN_VALID", 0, "Zöldk. érv."}, {"CAR_VALID", 0, "Forg. érv."}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv_data->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(GetLangText(c.id, QString::fromUtf8(c.caption)));
    }
    tv_data->GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
    tv_data->SetDataSource(m_source.get());
    tv_data->OnCustomDrawCell = [this](int row, int column, bool selected, QColor &text, QColor &brush) {
        if (CellExpired(row, column))
            ApplyGridRowStyle(text, brush, 43, selected, tv_data->hasFocus());
    };
    auto button = [this](const char *name, int id, const char *caption) {
        auto *b = new TZButton(GetLangText(id, QString::fromUtf8(caption)), this);
        b->setObjectName(QString::fromLatin1(name));
        // Without this, a push button in a dialog can be clicked by pressing Enter while the focus
        // is elsewhere, for example in the list.
        b->setAutoDefault(false);
        return b;
    };
    b_car_data = button("b_car_data", 0, "Gépkocsi karton");
    b_task = button("b_task", 0, "Feladat létrehozása");
    b_task->setEnabled(false); // no action of its own
    b_ok = button("b_ok", -102, "&Rendben");
    b_cancel = button("b_cancel", -103, "&Mégsem");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_car_data);
    buttons->addWidget(b_task);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tv_data, 1);
    layout->addLayout(buttons);
    resize(800, 400);
    connect(b_car_data, &QPushButton::clicked, this, [this] { b_car_dataClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

Talert_car_data_frm::~Talert_car_data_frm() = default;

void Talert_car_data_frm::Open(int cusId)
{
    m_cusId = cusId;
    m_query->Close();
    // Both dates are compared without their time, and a date equal to today counts: on 10 May a
    // green card valid to 10 May 18:00 is listed, one valid to 11 May is not. A missing date
    // matches neither comparison, so such a car appears only through its other date.
    m_query->SetSql({QStringLiteral("select car_id, lic_plate_num, vin_number, cartype_desc, motor_type, green_valid, "
                                    "car_valid, owner, payer, trunc(sysdate) as today"),
                     QStringLiteral("  from car"),
                     QStringLiteral(" where (owner = :pcus_id or payer = :pcus_id)"),
                     QStringLiteral("   and (trunc(green_valid) <= trunc(sysdate) or trunc(car_valid) <= "
                                    "trunc(sysdate))"),
                     QStringLiteral(" order by lic_plate_num")});
    qiro::Param *p = m_query->ParamByName(QStringLiteral("pcus_id"));
    p->dataType = ftInteger;
    p->value = cusId;
    m_query->Open();
    // The server's day decides which dates count as expired.
    const TField *today = m_query->FindField(QStringLiteral("today"));
    // Every row carries the same day, so reading one record is enough. With no rows m_today
    // becomes an invalid date, which also replaces the day kept from an earlier call.
    m_today = today && !m_query->IsEmpty() ? today->AsDateTime().date() : QDate();
    if (tv_data->RowCount() > 0)
        tv_data->SetFocusedRowIndex(0);
}

bool Talert_car_data_frm::CellExpired(int row, int column) const
{
    if (column < 0 || column >= tv_data->ColumnCount() || !m_query->Active())
        return false;
    const QString field = tv_data->GetColumn(column)->FieldName().toUpper();
    if (field != QLatin1String("GREEN_VALID") && field != QLatin1String("CAR_VALID"))
        return false;
    // The grid's row, whichever column the user sorted by, stands for its own record.
    const int position = tv_data->RowPosition(row);
    const TField *f = m_query->FindField(field);
    const QVariant value = f && position >= 0 ? m_query->ValueAt(position, f) : QVariant();
    if (value.isNull() || !m_today.isValid())
        return false;
    const QDate day = value.toDateTime().date().isValid() ? value.toDateTime().date() : value.toDate();
    // The same inclusive rule as in the SQL. With m_today at 10 May, a car listed for its green
    // card of 9 May but with a CAR_VALID of 20 May gets only the first of the two cells painted.
    return day.isValid() && day <= m_today;
}

void Talert_car_data_frm::b_car_dataClick()
{
    if (!m_query->Active() || m_query->IsEmpty())
        return;
    // Reads the query's current record, so the check for an empty result has to come first.
    const QString vin = m_query->FindField(QStringLiteral("VIN_NUMBER"))->AsString();
    const QString plate = m_query->FindField(QStringLiteral("LIC_PLATE_NUM"))->AsString();
    // The repeated Open runs inside the same try, so an error from the register and one from
    // reading the list again are shown in the same way.
    try {
        if (TModuleOpeners::Call(this, QStringLiteral("ChooseVehicle"), {vin, plate}, QStringLiteral("vehicles")))
            Open(m_cusId);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void ShowExpiredVehicleDocuments(int cusId, QWidget *owner)
{
    Talert_car_data_frm w(owner);
    try {
        w.Open(cusId);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&w, e);
        // After a failed query the window is not shown at all; an empty result is no error and
        // still opens an empty list.
        return;
    }
    w.exec();
}
