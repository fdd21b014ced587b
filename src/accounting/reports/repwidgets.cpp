#include "accounting/reports/repwidgets.h"

#include "accounting/dialogs/kmdialogparts.h"

#include "controls/zbuttons.h"
#include "rpc/rpcdataset.h"

#include <QBoxLayout>

QString RepFieldText(const TZRpcClientDBDataset *q, const QString &name)
{
    const TField *f = q ? q->FindField(name) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

QString RepFieldText(const TZRpcClientDBDataset *q, const char *name)
{
    return RepFieldText(q, QString::fromLatin1(name));
}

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
    add = KMMakeButton(window, "btnUj", 0, "Uj adat");
    change = KMMakeButton(window, "btnModosit", 0, "Módosít");
    remove = KMMakeButton(window, "btnTorol", 0, "Töröl");
    exit = KMMakeButton(window, "btnKilepes", 0, "Kilépés");
    for (TZButton *b : {add, change, remove})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
}
