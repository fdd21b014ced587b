/*
 * Shows a modal grid in which the cashier types the pieces of each denomination, and accepts it
 * once their value matches the closing balance to within a tenth. The registered opener turns an
 * argument list into a tomb_t and calls ShowCashDeskClosing, which fills the form, runs it and
 * copies the counts back. While the form is open, the counts live only in the texts of the grid's
 * third column; the total is derived from them and from the face values in m_record. Fill has to
 * run before the form is shown, because it creates the cells that the key filter writes to.
 */
#include "invoicing/cashdesk/cashdeskclosing.h"

#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/requiredfield.h"
#include "controls/zstdctrls.h"
#include "framework/amounts.h"
#include "framework/ui/globaldata.h"
#include "shell/moduleopeners.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The largest count of this length, 999999999, still fits in an int, whose limit is 2147483647.
// Ten digits such as 9999999999 would make toInt fail and return 0.
constexpr int kMaxCountDigits = 9;

QString pzAmount(double value)
{
    return qiro::AmountText(value, 2);
}

} // namespace

TpzarForm::TpzarForm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("pzarForm"));
    setWindowTitle(GetLangText(1005056, QStringLiteral("Pénztár zárás")));
    // The balances are shown, never typed: soft-disabled, with the read-only look.
    const auto amount = [&](const char *name) {
        auto *e = new TZEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->SetSoftDisabled(true);
        e->setAlignment(Qt::AlignRight);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    nyito = amount("nyito");
    osszeg = amount("osszeg");
    rosszeg = amount("rosszeg");
    ZARGRID = new QTableWidget(0, 3, this);
    ZARGRID->setObjectName(QStringLiteral("ZARGRID"));
    ZARGRID->horizontalHeader()->hide();
    ZARGRID->verticalHeader()->hide();
    ZARGRID->setColumnWidth(0, 30);
    ZARGRID->setColumnWidth(1, 175);
    ZARGRID->setColumnWidth(2, 85);
    ZARGRID->verticalHeader()->setDefaultSectionSize(18);
    ZARGRID->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table's own editors are switched off, so counts enter only through eventFilter, which
    // sees each key before the table does.
    ZARGRID->installEventFilter(this);
    szerkesztfelirbtn = new QPushButton(GetLangText(1005021, QStringLiteral("Felír")), this);
    szerkesztfelirbtn->setObjectName(QStringLiteral("szerkesztfelirbtn"));
    szerkeszmegsembtn = new QPushButton(GetLangText(1005022, QStringLiteral("Mégsem")), this);
    szerkeszmegsembtn->setObjectName(QStringLiteral("szerkeszmegsembtn"));
    // A button with autoDefault would be clicked by Enter while it has the focus. Without it the
    // key passes on to keyPressEvent, which only moves the focus.
    szerkesztfelirbtn->setAutoDefault(false);
    szerkeszmegsembtn->setAutoDefault(false);
    auto *amounts = new QFormLayout;
    amounts->addRow(GetLangText(1005122, QStringLiteral("Pénztár nyitó egyenleg")), nyito);
    amounts->addRow(GetLangText(1005058, QStringLiteral("Pénztár záró egyenleg")), osszeg);
    amounts->addRow(GetLangText(1005057, QStringLiteral("Rögzített egyenleg")), rosszeg);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(szerkesztfelirbtn);
    buttons->addWidget(szerkeszmegsembtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(amounts);
    layout->addWidget(ZARGRID, 1);
    layout->addLayout(buttons);
    resize(360, 480);
    connect(szerkesztfelirbtn, &QPushButton::clicked, this, &TpzarForm::accept_count);
    connect(szerkeszmegsembtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ZARGRID, &QTableWidget::currentCellChanged, this, [this] { Recount(); });
}

void TpzarForm::Fill(int count, const tomb_t &record, double closingBalance, double openingBalance)
{
    // The form works on its own copy, so nothing typed reaches the caller's record until
    // ShowCashDeskClosing writes the counts back.
    m_record = record;
    // The arrays of tomb_t have 30 entries, so a count of 35 becomes 30 and a negative one 0.
    // Every later loop relies on this bound.
    m_count = qBound(0, count, 30);
    m_closing = closingBalance;
    nyito->setText(pzAmount(openingBalance));
    osszeg->setText(pzAmount(closingBalance));
    ZARGRID->clearContents();
    // Row 0 carries the captions in place of the hidden header, so grid row r belongs to index r -
    // 1 of the record. Code that turns a row into an index has to keep this shift.
    ZARGRID->setRowCount(m_count + 1);
    const auto cell = [&](int row, int column, const QString &text) {
        ZARGRID->setItem(row, column, new QTableWidgetItem(text));
    };
    cell(0, 0, QString());
    cell(0, 1, GetLangText(1005124, QStringLiteral("Címlet")));
    cell(0, 2, GetLangText(1005125, QStringLiteral("Darab")));
    for (int r = 1; r <= m_count; ++r) {
        cell(r, 0, QString());
        cell(r, 1, record.names[r - 1]);
        cell(r, 2, QString());
    }
    Recount();
    // Typing can start at once in the first count cell. With no denominations the caption row
    // becomes current, where eventFilter accepts no digits.
    ZARGRID->setCurrentCell(m_count > 0 ? 1 : 0, 2);
}

int TpzarForm::CountAt(int row) const
{
    // A missing item, an empty cell and a text that is no number all count as 0, so an untouched
    // denomination adds nothing to the total.
    const QTableWidgetItem *item = ZARGRID->item(row, 2);
    return item ? item->text().toInt() : 0;
}

// Adds pieces times face value over the denomination rows: 3 pieces of 500 and 2 of 200 give 1900.
// It returns the unformatted total, so accept_count compares numbers and not the text shown in
// rosszeg.
double TpzarForm::Recount()
{
    double total = 0;
    for (int r = 1; r <= m_count; ++r)
        total += CountAt(r) * m_record.values[r - 1];
    rosszeg->setText(pzAmount(total));
    return total;
}

void TpzarForm::accept_count()
{
    // Coins are counted to the tenth: a difference of 0.1 still closes the desk.
    if (std::fabs(Recount() - m_closing) <= 0.1 + 1e-9) {
        accept();
        return;
    }
    qiro::detail::ShowShellMessage(
        GetLangText(1005398, QStringLiteral("A megszámolt összeg nem egyezik a pénztár záró egyenlegével!")));
    ZARGRID->setFocus();
}

bool TpzarForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ZARGRID || event->type() != QEvent::KeyPress)
        return TZForm::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const int row = ZARGRID->currentRow();
    // Only this test allows a change, so the caption row and the name column stay untouched
    // whatever is typed there.
    const bool countCell = row >= 1 && ZARGRID->currentColumn() == 2;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        qiro::Beep();
        focusNextPrevChild(!(key->modifiers() & Qt::ShiftModifier));
        return true;
    }
    if (key->key() == Qt::Key_Delete) {
        // Delete empties the whole count, not just its last digit. The key is consumed in the
        // other cells too, where it has no effect.
        if (countCell) {
            ZARGRID->item(row, 2)->setText(QString());
            Recount();
        }
        return true;
    }
    const QString text = key->text();
    // isDigit also accepts digits of other scripts, which toInt does not read; the limit of 128
    // leaves just 0 to 9.
    if (text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128) {
        // Nine digits hold any real count; a longer one would no longer read as a number
        // and so would count as nothing, so the tenth digit is refused like a letter.
        if (countCell && ZARGRID->item(row, 2)->text().size() >= kMaxCountDigits)
            qiro::Beep();
        else if (countCell) {
            // Digits are appended at the end: typing 1 and then 2 gives 12. Moving to a filled
            // cell and typing there extends its count.
            ZARGRID->item(row, 2)->setText(ZARGRID->item(row, 2)->text() + text);
            // The total follows each digit: what the window shows is what "Felír" takes.
            Recount();
        }
        return true;
    }
    // Arrows and Tab move as usual; any other character is refused.
    if (!text.isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
        qiro::Beep();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

void TpzarForm::keyPressEvent(QKeyEvent *event)
{
    // Enter moves on through the window (back with Shift), it never closes it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    TZForm::keyPressEvent(event);
}

bool ShowCashDeskClosing(int count, tomb_t &record, int dayNumber, double closingBalance, double openingBalance)
{
    Q_UNUSED(dayNumber)
    TpzarForm form(QApplication::activeWindow());
    form.Fill(count, record, closingBalance, openingBalance);
    const bool accepted = form.exec() == QDialog::Accepted;
    // The form is closed but still exists, so its cells can be read. The same bound as in Fill
    // keeps the index inside the record, and entries beyond it keep their old counts.
    for (int r = 1; r <= qBound(0, count, 30); ++r)
        record.counts[r - 1] = form.CountAt(r);
    return accepted;
}

void RegisterCashDeskClosing()
{
    // The finance area's closing hands over its balances and denominations: the closing
    // balance, the opening balance, the day number, then one argument per denomination,
    // its face value or "name=value".
    TModuleOpeners::Register(QStringLiteral("ShowCashDeskClosing"), [](QWidget *, const QVariantList &args) {
        tomb_t record;
        int count = 0;
        // Arguments beyond the thirtieth denomination are ignored, because the record has no room
        // for them. With three arguments or fewer the count stays 0.
        for (qsizetype i = 3; i < args.size() && count < 30; ++i, ++count) {
            const QString text = args.at(i).toString();
            // The last equals sign separates name and value, so a name may contain one itself:
            // "a=b=5" gives the name "a=b" and the value 5. A plain "500" gives the value 500 and
            // takes its formatted amount as the name.
            const qsizetype eq = text.lastIndexOf(QLatin1Char('='));
            const double value = (eq < 0 ? text : text.mid(eq + 1)).toDouble();
            record.values[count] = value;
            record.ids[count] = count + 1;
            record.names[count] = eq < 0 ? pzAmount(value) : text.left(eq);
        }
        return ShowCashDeskClosing(count, record, args.value(2).toInt(), args.value(0).toDouble(),
                                   args.value(1).toDouble());
    });
}
