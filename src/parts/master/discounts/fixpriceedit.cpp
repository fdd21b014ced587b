/*
 * Edits one fixed price in a modal dialog that serves two cases: a part with its currency, or a
 * labour category. EditFixedPrice builds the form from the caller's values, runs it and copies the
 * result back only after OK. Inside, m_partId holds the chosen part: typing in the part field
 * clears it and searchPart looks it up again. updateOk runs after every change to price, category
 * or part and keeps OK disabled until the input is complete.
 */
#include "parts/master/discounts/fixpriceedit.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsguard.h"
#include "parts/master/search/articlesearch.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The default texts hold accented letters, so they are decoded as UTF-8.
QString fpText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// All controls are created in both modes and the ones not needed are hidden, so no pointer is null
// and the other methods can read any of them without asking for the mode.
Tfixprice_edit_frm::Tfixprice_edit_frm(bool partMode, int partId, int categoryId, double price,
                                       const QString &partText, const QString &currency, QWidget *owner)
    : TZForm(owner), m_partMode(partMode), m_partId(partId)
{
    SetName(QStringLiteral("fixprice_edit_frm"));
    setWindowTitle(fpText(1011412, "Fix ár"));
    auto *grid = new QGridLayout;
    l_part = new QLabel(fpText(1003002, "Article"), this);
    ce_part = new QLineEdit(this);
    ce_part->setObjectName(QStringLiteral("ce_part"));
    b_part = NamedButton<TZButton>(this, "b_part", 1057027, "...");
    l_category = new QLabel(fpText(1004017, "Munkadíj Kategória"), this);
    dcb_oradij = new QComboBox(this);
    dcb_oradij->setObjectName(QStringLiteral("dcb_oradij"));
    ne_disc = new QDoubleSpinBox(this);
    ne_disc->setObjectName(QStringLiteral("ne_disc"));
    // A QDoubleSpinBox accepts 0 to 99.99 by default, and setValue() clamps silently: a price of
    // 1500 would turn into 99.99. The range therefore has to be set before the price is filled in
    // below.
    ne_disc->setRange(-1e12, 1e12);
    ne_disc->setDecimals(2);
    ne_disc->setGroupSeparatorShown(true);
    l_currency = new QLabel(QStringLiteral("deviza"), this);
    cdb_currency = new QComboBox(this);
    cdb_currency->setObjectName(QStringLiteral("cdb_currency"));
    grid->addWidget(l_part, 0, 0);
    grid->addWidget(ce_part, 0, 1);
    grid->addWidget(b_part, 0, 2);
    grid->addWidget(l_category, 1, 0);
    grid->addWidget(dcb_oradij, 1, 1, 1, 2);
    grid->addWidget(new QLabel(fpText(1004006, "fix ár"), this), 2, 0);
    grid->addWidget(ne_disc, 2, 1, 1, 2);
    grid->addWidget(l_currency, 3, 0);
    grid->addWidget(cdb_currency, 3, 1, 1, 2);
    BitBtn13 = NamedButton<TZButton>(this, "BitBtn13", 1000035, "Ok");
    b_cancel = NamedButton<TZButton>(this, "b_cancel", 1000036, "Cancel");
    BitBtn13->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn13);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    for (QWidget *w : std::initializer_list<QWidget *>{l_part, ce_part, b_part, l_currency, cdb_currency})
        w->setVisible(partMode);
    l_category->setVisible(!partMode);
    dcb_oradij->setVisible(!partMode);
    RunPartsAction(this, [&] {
        // The blank first entry carries id 0, which updateOk takes as no category chosen.
        dcb_oradij->addItem(QString(), 0);
        if (!partMode)
            for (const QVariantMap &r : RegisterQueryRows(QStringLiteral("select cat_id, description from "
                                                                         "labour_category where deleted is null "
                                                                         "order by description")))
                dcb_oradij->addItem(r.value(QStringLiteral("DESCRIPTION")).toString(),
                                    r.value(QStringLiteral("CAT_ID")).toInt());
        // The blank entry lets a price be kept without a currency; updateOk does not ask for one.
        cdb_currency->addItem(QString());
        for (const QVariantMap &r : RegisterQueryRows(QStringLiteral("select iso_code from currency where deleted is "
                                                                     "null order by iso_code")))
            cdb_currency->addItem(r.value(QStringLiteral("ISO_CODE")).toString());
    });
    ce_part->setText(partText);
    // findData() gives -1 for an id the list lacks, for instance a category deleted since, and
    // qMax turns that into index 0, the blank entry. In labour mode OK then stays disabled until
    // another category is picked. An unknown currency falls back to blank in the same way.
    dcb_oradij->setCurrentIndex(qMax(0, dcb_oradij->findData(categoryId)));
    cdb_currency->setCurrentIndex(qMax(0, cdb_currency->findText(currency)));
    // The values are set before the signals are connected, so filling the form does not call
    // updateOk for each one; the single call at the end of the constructor sets the first state of
    // OK.
    ne_disc->setValue(price);

    connect(ne_disc, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this] { updateOk(); });
    connect(dcb_oradij, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { updateOk(); });
    // Typing forgets the found part until the search finds one again.
    connect(ce_part, &QLineEdit::textEdited, this, [this] {
        // textEdited comes only from the user's typing, not from setText(), so a text written by
        // code does not wipe the id that belongs to it.
        m_partId = 0;
        updateOk();
    });
    connect(b_part, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { searchPart(); }); });
    ce_part->installEventFilter(this);
    connect(BitBtn13, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    updateOk();
}

// Looks the part up when the user leaves the field with typed text but no part found yet. An empty
// field, a part already known, or focus that has gone to Cancel starts no search, so the dialog
// can be left without one. The event is still passed on, as the line edit needs its own focus
// handling.
bool Tfixprice_edit_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ce_part && event->type() == QEvent::FocusOut && m_partMode && m_partId == 0 &&
        !b_cancel->hasFocus() && !ce_part->text().trimmed().isEmpty())
        RunPartsAction(this, [this] { searchPart(); });
    return TZForm::eventFilter(watched, event);
}

void Tfixprice_edit_frm::searchPart()
{
    // The search call needs these two variables, but this dialog works with the part id only and
    // does not read them afterwards.
    int supplier = -1, menu = -1;
    SearchArticleIntoEdit(ce_part, m_partId, supplier, menu);
    updateOk();
}

int Tfixprice_edit_frm::CategoryId() const
{
    return dcb_oradij->currentData().toInt();
}

QString Tfixprice_edit_frm::Currency() const
{
    return cdb_currency->currentText();
}

void Tfixprice_edit_frm::updateOk()
{
    // Negative prices pass and only zero is refused. With two decimals, 0.004 is already rounded
    // to 0.00 and counts as zero. Part mode with price 10 and part id 0 keeps OK disabled, and so
    // does labour mode with the blank category.
    BitBtn13->setEnabled(ne_disc->value() != 0 && (m_partMode ? m_partId != 0 : CategoryId() != 0));
}

bool EditFixedPrice(bool partMode, int &partId, int &categoryId, double &price, const QString &partText,
                    QString &currency, QWidget *owner)
{
    Tfixprice_edit_frm dialog(partMode, partId, categoryId, price, partText, currency, owner);
    // On cancel, none of the caller's variables has been touched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only the values of the active mode are copied back; the hidden controls of the other mode
    // may have fallen back to their blank entry.
    if (partMode) {
        partId = dialog.PartId();
        currency = dialog.Currency();
    } else {
        categoryId = dialog.CategoryId();
    }
    price = dialog.ne_disc->value();
    return true;
}
