/*
 * Builds two small modal dialogs and the functions that run them: one returns an edited amount,
 * the other a colour picked from a database list. Both place their buttons through a shared helper
 * and connect the clicks themselves. The colour query is prepared in the constructor but opened
 * when the dialog is shown, and the chosen row is read after the dialog has been accepted.
 */
#include "vehicles/intake/ncarcolor.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Creates both buttons and hands them back through the pointer references, so the caller must
// connect their clicks after this call. The first button is the default one and reacts to Enter;
// the stretch pushes both to the right.
void nccButtons(QWidget *dialog, QVBoxLayout *layout, TZButton *&ok, const char *okName, int okId,
                const char *okText, TZButton *&cancel, const char *cancelName, int cancelId,
                const char *cancelText)
{
    auto *row = new QHBoxLayout;
    ok = new TZButton(GetLangText(okId, QString::fromUtf8(okText)), dialog);
    ok->setObjectName(QLatin1String(okName));
    ok->setDefault(true);
    cancel = new TZButton(GetLangText(cancelId, QString::fromUtf8(cancelText)), dialog);
    cancel->setObjectName(QLatin1String(cancelName));
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
}

} // namespace

Tget_regado_frm::Tget_regado_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("get_regado_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Regisztrációs adó értéke ")));
    auto *layout = new QVBoxLayout(this);
    ceValue = new QDoubleSpinBox(this);
    ceValue->setObjectName(QStringLiteral("ceValue"));
    // A QDoubleSpinBox starts with the range 0 to 99.99 and would cut larger or negative amounts
    // to it.
    ceValue->setRange(-999999999999.0, 999999999999.0);
    ceValue->setGroupSeparatorShown(true);
    layout->addWidget(ceValue);
    nccButtons(this, layout, btnOk, "btnOk", 1000035, "Ok", btnCancel, "btnCancel", 1000036, "Cancel");
    connect(btnOk, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

double AskRegistrationTax(const QString &caption, int decimals, double startValue)
{
    Tget_regado_frm w(QApplication::activeWindow());
    w.setWindowTitle(caption);
    // The decimals must be set before the value, because setValue rounds to the current precision:
    // with the default two decimals, 1.234 would become 1.23.
    w.ceValue->setDecimals(decimals);
    w.ceValue->setValue(startValue);
    w.ceValue->setFocus();
    w.ceValue->selectAll();
    // Cancelling gives 0, the same result as accepting an entered 0.
    return w.exec() == QDialog::Accepted ? w.ceValue->value() : 0;
}

TfrmNCarBidChooseColor::TfrmNCarBidChooseColor(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmNCarBidChooseColor"));
    setWindowTitle(GetLangText(2000052, QStringLiteral("Szín kiválasztás")));
    auto *layout = new QVBoxLayout(this);
    qColors = std::make_unique<TZRpcClientDBQuery>();
    qColors->Name = QStringLiteral("qColors");
    qColors->SetOwner(this);
    // The query needs its session and statement before showEvent opens it.
    qColors->SetSession(RegisterSession());
    // A colour deleted in one option row and live in another is listed once.
    qColors->SetSql(
        {QStringLiteral("select distinct options_name color from ncar_options where options_type = 'C' "
                        "and upper(nvl(deleted, 'N')) <> 'Y' order by color")});
    dsColors = std::make_unique<TDataSource>();
    dsColors->SetDataSet(qColors.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    TRegisterColumn column;
    column.field = QStringLiteral("COLOR");
    column.textId = 2000053;
    column.caption = GetLangText(2000053, QStringLiteral("Szín"));
    column.sorted = true;
    tvColors = CreateRegisterView(grid, {column}, dsColors.get());
    tvColors->setObjectName(QStringLiteral("tvColors"));
    layout->addWidget(grid, 1);
    nccButtons(this, layout, btnChoose, "btnChoose", 2000054, "Kiválaszt", btnExit, "btnExit", 2000055,
               "Kilép");
    connect(btnChoose, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    connect(tvColors, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
}

// Defined here because the header merely forward-declares the types held by the unique_ptr
// members, and deleting them needs the full types.
TfrmNCarBidChooseColor::~TfrmNCarBidChooseColor() = default;

void TfrmNCarBidChooseColor::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Showing the dialog again does not run the query a second time. If opening fails, the error
    // is shown and the dialog stays usable with an inactive query, for which CurrentColor returns
    // an empty text.
    if (!qColors->Active()) {
        try {
            qColors->Open();
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
        }
    }
}

QString TfrmNCarBidChooseColor::CurrentColor() const
{
    if (!qColors->Active())
        return QString();
    const int row = tvColors->FocusedRowIndex();
    // The focused index counts rows of the sorted view, so it is translated into the data set
    // position that ValueAt expects. -1 stands for no focused row.
    const int position = row < 0 ? -1 : tvColors->RowPosition(row);
    const TField *f = qColors->FindField(QStringLiteral("COLOR"));
    return position < 0 || !f ? QString() : qColors->ValueAt(position, f).toString();
}

bool ChooseNcarColor(QString &colour)
{
    TfrmNCarBidChooseColor w(QApplication::activeWindow());
    if (w.exec() != QDialog::Accepted)
        return false;
    // Written after acceptance, so cancelling leaves the caller's text alone. Accepting without a
    // current row gives true with an empty colour.
    colour = w.CurrentColor();
    return true;
}
