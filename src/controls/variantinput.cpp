/*
 * Asks for one value in a modal form that builds an editor for each sort of value and shows the
 * one that fits the kind. GetVariantValue makes the form, Prepare stores the kind and fills the
 * editor, exec waits for the user, and Value reads the same editor back by the stored kind.
 * Prepare therefore has to run before Value, and a kind added to one needs its branch in the
 * other.
 */
#include "controls/variantinput.h"

#include "base/langtext.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// ",0.00" for two decimals, ",0" for none.
QString variantPattern(int decimals)
{
    // A negative count also falls to the pattern without decimals, so QString is not asked for a
    // negative length.
    return decimals > 0 ? QStringLiteral(",0.") + QString(decimals, u'0') : QStringLiteral(",0");
}

} // namespace

Tfrm_get_variant::Tfrm_get_variant(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_get_variant"));
    ZLabel1 = new QLabel(this);
    eText = new QLineEdit(this);
    eText->setObjectName(QStringLiteral("eText"));
    eNumber = new TZCurrencyEdit(this);
    eNumber->setObjectName(QStringLiteral("eNumber"));
    eNumber->SetMinValue(-1e15);
    eNumber->SetMaxValue(1e15);
    eDate = new QDateEdit(this);
    eDate->setObjectName(QStringLiteral("eDate"));
    eDate->setCalendarPopup(true);
    wcombo = new TZDBLookupComboBox(this);
    wcombo->setObjectName(QStringLiteral("wcombo"));
    btn_OK = new QPushButton(GetLangText(0, QStringLiteral("&OK")), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    Btn_cancel = new QPushButton(GetLangText(0, QStringLiteral("&Mégsem")), this);
    Btn_cancel->setObjectName(QStringLiteral("Btn_cancel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(ZLabel1);
    // Hidden widgets take no room in the layout, so the form is sized for the single editor that
    // Prepare shows.
    for (QWidget *w : std::initializer_list<QWidget *>{eText, eNumber, eDate, wcombo}) {
        w->hide();
        layout->addWidget(w);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_OK);
    buttons->addWidget(Btn_cancel);
    layout->addLayout(buttons);
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in an editor confirms the value.
    connect(eText, &QLineEdit::returnPressed, this, &QDialog::accept);
    connect(eNumber, &QLineEdit::returnPressed, this, &QDialog::accept);
}

void Tfrm_get_variant::Prepare(const QVariant &value, QChar valueKind, int decimals, TDataSource *list,
                               const QString &listField, const QString &keyField)
{
    // Stored in upper case, so "c" and "C" are the same kind here and later in Value.
    kind = valueKind.toUpper();
    QWidget *editor = nullptr;
    if (kind == u'C' || kind == u'F' || kind == u'I') {
        const int places = kind == u'I' ? 0 : decimals;
        const QString p = variantPattern(places);
        eNumber->SetDecimalPlaces(places);
        // The part after the semicolon carries the minus sign: C with 2 decimals gives ",0.00
        // Ft;-,0.00 Ft", F gives ",0.00;-,0.00".
        if (kind == u'C')
            eNumber->SetDisplayFormat(p + QStringLiteral(" Ft;-") + p + QStringLiteral(" Ft"));
        else if (kind == u'F')
            eNumber->SetDisplayFormat(p + QStringLiteral(";-") + p);
        else
            eNumber->SetDisplayFormat(QStringLiteral("0;-0"));
        // A null value, or a text that is no number, becomes 0 here.
        eNumber->SetValue(value.toDouble());
        editor = eNumber;
    } else if (kind == u'D') {
        // QDateEdit ignores an invalid date, so with a null value the editor keeps the date it
        // already had.
        eDate->setDate(value.toDate().isValid() ? value.toDate() : value.toDateTime().date());
        editor = eDate;
    } else if (kind == u'S') {
        eText->setText(value.toString());
        editor = eText;
    } else if (kind == u'X') {
        wcombo->SetListSource(list);
        wcombo->SetKeyField(keyField);
        wcombo->SetListField(listField);
        wcombo->SetKeyValue(value);
        editor = wcombo;
    }
    // The form is not on screen yet: Qt remembers both the visibility and the focus until exec
    // opens it. A kind without a branch above leaves no editor visible.
    if (editor) {
        editor->show();
        editor->setFocus();
    }
}

void Tfrm_get_variant::keyPressEvent(QKeyEvent *event)
{
    // Enter confirms from every editor (a date or a list too), also where the dialog's
    // default button is the cancel button; only on that button it cancels.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !Btn_cancel->hasFocus()) {
        accept();
        return;
    }
    // Other keys, and Enter on the focused cancel button, go the base form's way.
    TZForm::keyPressEvent(event);
}

// Reads the editor by the kind Prepare stored, not by which one is visible. Before Prepare, or for
// a kind without an editor, the result is an invalid QVariant.
QVariant Tfrm_get_variant::Value()
{
    if (kind == u'C' || kind == u'F' || kind == u'I')
        return eNumber->Value();
    if (kind == u'D')
        return eDate->date();
    if (kind == u'S')
        return eText->text();
    if (kind == u'X')
        return wcombo->KeyValue();
    return QVariant();
}

bool GetVariantValue(QWidget *owner, QVariant &value, QChar kind, const QString &listField, const QString &keyField,
                     TDataSource *list, int decimals, int width, int top, int left, const QString &label,
                     const QString &caption)
{
    Tfrm_get_variant form(owner);
    form.setWindowTitle(caption);
    form.ZLabel1->setText(label);
    form.ZLabel1->setVisible(!label.isEmpty());
    const bool inPlace = caption.isEmpty() && label.isEmpty();
    form.Prepare(value, kind, decimals, list, listField, keyField);
    if (inPlace) {
        // An editor over the cell: no frame, no buttons, the editor's own size.
        form.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        form.btn_OK->hide();
        form.Btn_cancel->hide();
        if (width != 0)
            for (QWidget *w : std::initializer_list<QWidget *>{form.eNumber, form.eText, form.eDate})
                w->setFixedWidth(width);
        form.btn_OK->setDefault(true);
        // Has to follow the hiding and the fixed width, as it fits the form to what is left in the
        // layout.
        form.adjustSize();
    } else {
        // Enter typed in an editor still accepts, because keyPressEvent takes the key before the
        // base class can look for the default button.
        form.Btn_cancel->setDefault(true);
    }
    // Two zeros mean that no place was given. One non-zero coordinate is enough: top 0 with left
    // 200 moves the form to (200, 0).
    if (top != 0 || left != 0)
        form.move(left, top);
    // A cancelled form leaves the caller's value as it was.
    if (form.exec() != QDialog::Accepted)
        return false;
    value = form.Value();
    return true;
}
