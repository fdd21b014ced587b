/*
 * Builds the whole window once in the constructor, laid out on a two-column grid. Captions are
 * looked up by number with a Hungarian fallback, and the versions are constants of the class. The
 * run mode is read from the shared plug-in state while building, so a later change does not show
 * in an open window.
 */
#include "plugins/pricelist/ui/nuxoaboutfrm.h"

#include "base/langtext.h"
#include "base/numbertext.h"
#include "plugins/pricelist/core/nuxoshared.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace nuxo {

TZAAboutFrm::TZAAboutFrm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ZAAboutFrm"));
    setWindowTitle(GetLangText(1101273, QStringLiteral("Névjegy")));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *g = new QGridLayout(this);
    auto *shortName = new QLabel(GetLangText(9605011, QStringLiteral("NUXO")), this);
    QFont big = shortName->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    shortName->setFont(big);
    g->addWidget(shortName, 0, 0, 1, 2);
    g->addWidget(new QLabel(GetLangText(9605012, QStringLiteral("Új jármű árlista betöltő és összehasonlító")), this),
                 1, 0, 1, 2);
    // Adds one caption and value pair. The object name goes to the value label, not the caption.
    // Rows 0 and 1 are the spanning titles and rows 5 and 6 the mode and the button, so a new pair
    // needs those two moved down.
    auto line = [this, g](int row, const QString &caption, const char *name, const QString &value) {
        g->addWidget(new QLabel(caption, this), row, 0);
        auto *label = new QLabel(value, this);
        label->setObjectName(QString::fromLatin1(name));
        g->addWidget(label, row, 1);
    };
    line(2, GetLangText(9605013, QStringLiteral("Program verzió:")), "AppVerLbl", QString::fromLatin1(kAppVersion));
    line(3, GetLangText(9605014, QStringLiteral("Munkafüzet makró verzió:")), "VBMVerLbl",
         FormatNumberText(QStringLiteral("0.00"), kVBModuleVersion));
    line(4, GetLangText(9605015, QStringLiteral("ADE verzió:")), "ADEVerLbl", QString::fromLatin1(kAdeVersion));
    auto *mode = new QLabel(this);
    mode->setObjectName(QStringLiteral("ModeLbl"));
    // Exactly 1 counts as running inside the client; any other value shows the stand-alone text.
    mode->setText(PluginShared().RunningAsModule == 1
                      ? GetLangText(9605016, QStringLiteral("Qiro2 modulként fut"))
                      : GetLangText(9605017, QStringLiteral("Önálló programként fut")));
    g->addWidget(mode, 5, 0, 1, 2);
    auto *ok = new QPushButton(GetLangText(-102, QStringLiteral("OK"), true), this);
    ok->setObjectName(QStringLiteral("OkBtn"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    g->addWidget(ok, 6, 1, Qt::AlignRight);
    FinishCreate();
}

} // namespace nuxo
