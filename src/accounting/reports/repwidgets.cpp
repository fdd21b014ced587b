/*
 * Reads dataset fields without failing on null or missing ones, builds the button rows and radio
 * groups that report windows share, and runs queries with bound values on the accounting session.
 * Radio groups and labels get a Qt parent that owns them, while queries come back as unique_ptr
 * and belong to the caller. RepOpenQuery is RepBoundQuery followed by Open, and the picture
 * functions read through it. No state is kept between calls.
 */
#include "accounting/reports/repwidgets.h"

#include "accounting/data/kmappserver.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdialogparts.h"

#include "controls/zbuttons.h"
#include "rpc/rpcdataset.h"

#include "base/langtext.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

// A null dataset, a missing field and a null value all give an empty text, so the caller cannot
// tell them from a stored empty string.
QString RepFieldText(const TZRpcClientDBDataset *q, const QString &name)
{
    const TField *f = q ? q->FindField(name) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

QString RepFieldText(const TZRpcClientDBDataset *q, const char *name)
{
    return RepFieldText(q, QString::fromLatin1(name));
}

// Keeps the value's type where RepFieldText would give text: numbers come as double, and null or a
// missing field as an invalid QVariant.
QVariant RepFieldCell(const TZRpcClientDBDataset *q, const QString &name)
{
    const TField *f = q ? q->FindField(name) : nullptr;
    if (!f || f->IsNull())
        return {};
    if (IsNumericFieldType(f->DataType()))
        return f->AsFloat();
    if (f->DataType() == ftDate || f->DataType() == ftDateTime) {
        const QDateTime moment = f->AsDateTime();
        // The time decides, not the field type: a moment at 00:00 becomes a QDate, one at 08:30
        // stays a QDateTime.
        return moment.time() == QTime(0, 0) ? QVariant(moment.date()) : QVariant(moment);
    }
    return f->AsString();
}

QStringList RepColumnTexts(const TZRpcClientDBDataset *q, const char *name)
{
    QStringList texts;
    if (!q || !q->Active())
        return texts;
    const int count = q->RecordCount();
    // Filling the list first keeps index and record position equal: null values, and a missing
    // field as a whole, stay as empty texts.
    for (int i = 0; i < count; ++i)
        texts.append(QString());
    const TField *field = q->FindField(QString::fromLatin1(name));
    if (!field)
        return texts;
    qiro::detail::PlainValue value(qiro::detail::PlainValue::Text);
    QString text;
    // The reader delivers each value through this pointer, so text has to outlive the ReadColumn
    // call.
    value.text = &text;
    q->ReadColumn(field, value, [&](int position) {
        if (position < count && value.got == qiro::detail::PlainValue::Text)
            texts[position] = text;
    });
    return texts;
}

// Only creates and places the buttons; the caller connects the clicks and may replace the
// captions, as TFrm_bmlist_param does.
void RepOkCancelRow(QWidget *dialog, QBoxLayout *layout, TZButton *&ok, TZButton *&cancel)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ok = KMMakeButton(dialog, "btnOk", 0, "&OK");
    cancel = KMMakeButton(dialog, "btnMegsem", 0, "&Mégsem");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

void RepRegisterButtonRow(QWidget *window, QBoxLayout *layout, TZButton *&add, TZButton *&change, TZButton *&remove,
                          TZButton *&exit)
{
    auto *buttons = new QHBoxLayout;
    add = KMMakeButton(window, "btnUj", 0, "Új adat");
    change = KMMakeButton(window, "btnModosit", 0, "Módosít");
    remove = KMMakeButton(window, "btnTorol", 0, "Töröl");
    exit = KMMakeButton(window, "btnKilepes", 0, "Kilépés");
    for (TZButton *b : {add, change, remove})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
}

// Button ids count from 0 in the order of the texts, so reordering the texts changes what
// checkedId means. The first button starts checked; an empty list gives a group without buttons.
QButtonGroup *RepRadioGroup(QWidget *box, QBoxLayout *row, const QStringList &texts)
{
    auto *group = new QButtonGroup(box);
    int i = 0;
    for (const QString &t : texts) {
        auto *b = new QRadioButton(t, box);
        row->addWidget(b);
        group->addButton(b, i++);
    }
    if (group->button(0))
        group->button(0)->setChecked(true);
    return group;
}

// The ids are 0 for +, 1 for -, 2 for * and 3 for /.
QButtonGroup *RepOperationGroup(QWidget *box, QBoxLayout *row)
{
    return RepRadioGroup(box, row, {QStringLiteral(" +"), QStringLiteral(" -"), QStringLiteral(" *"), QStringLiteral(" /")});
}

// The ids are 0 for unchanged, 1 for minimum zero and 2 for maximum zero.
QButtonGroup *RepLimitGroup(QWidget *parent, QBoxLayout *layout)
{
    auto *box = new QGroupBox(QStringLiteral("Eredmény:"), parent);
    box->setObjectName(QStringLiteral("grpEredmeny"));
    auto *row = new QHBoxLayout(box);
    layout->addWidget(box);
    return RepRadioGroup(box, row, {QStringLiteral("Változatlan,"), QStringLiteral("Minimum nulla"),
                                    QStringLiteral("Maximum nulla")});
}

QLabel *RepKeyPanel(QWidget *parent)
{
    auto *label = new QLabel(QStringList{GetLangText(9001348, QStringLiteral("Ins: új;")),
                                         GetLangText(9001357, QStringLiteral("Del: törlés;")),
                                         GetLangText(9001358, QStringLiteral("Ctrl+Enter: módosítás;")),
                                         GetLangText(9200047, QStringLiteral("Esc: kilépés;"))}
                                 .join(u' '),
                             parent);
    label->setObjectName(QStringLiteral("keyPanel"));
    return label;
}

// Returns the query unopened. Each bind's name must occur in the statement, and its parameter type
// is derived from the value. Without a data module the query is made with a null session.
std::unique_ptr<TZRpcClientDBQuery> RepBoundQuery(const QStringList &sql, const QList<QPair<QString, QVariant>> &binds)
{
    TKMDataModule *km = TKMDataModule::Ensure();
    auto q = KMMakeQuery(km ? km->Session() : nullptr, sql);
    for (const auto &[name, value] : binds) {
        qiro::Param *p = q->ParamByName(name);
        p->dataType = KMParamTypeOf(value);
        p->value = value;
    }
    return q;
}

std::unique_ptr<TZRpcClientDBQuery> RepOpenQuery(const QStringList &sql, const QList<QPair<QString, QVariant>> &binds)
{
    auto q = RepBoundQuery(sql, binds);
    q->Open();
    return q;
}

// The column holds the image as base64 text. A blank name, a missing row or undecodable data gives
// a null image, so callers should test isNull.
QImage RepPicture(const QString &name)
{
    QImage image;
    const QString id = name.trimmed();
    if (id.isEmpty())
        return image;
    auto q = RepOpenQuery({QStringLiteral("select picture from k_picture where id = :pid")}, {{QStringLiteral("pid"), id}});
    if (!q->IsEmpty())
        image.loadFromData(QByteArray::fromBase64(RepFieldText(q.get(), "PICTURE").toLatin1()));
    return image;
}

// The ids come back as stored, trailing blanks included; RepPicture trims the name before its
// lookup.
QStringList RepPictureNames()
{
    QStringList names;
    auto q = RepOpenQuery({QStringLiteral("select id from k_picture order by id")});
    for (q->First(); !q->Eof(); q->Next())
        names << RepFieldText(q.get(), "ID");
    return names;
}
