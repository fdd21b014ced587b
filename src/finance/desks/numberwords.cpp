/*
 * Lets the user see how an amount reads when it is written out in Hungarian or Romanian. The
 * constructor builds the window and ties the button to btnConvertClick, which parses the typed
 * text, converts it in the chosen language and fills the read-only output field.
 * RegisterNumberWords makes the window available under its opener name, so a caller needs the name
 * and not the class.
 */
#include "finance/desks/numberwords.h"

#include "base/numbertext.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "framework/amounts.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>


TfrmConvert::TfrmConvert(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmConvert"));
    setWindowTitle(GetLangText(-30199, QStringLiteral("Számok szöveges kiírásának ellenőrzése (Number2Text teszt)")));
    edInput = new QLineEdit(this);
    edInput->setObjectName(QStringLiteral("edInput"));
    edOutput = new QLineEdit(this);
    edOutput->setObjectName(QStringLiteral("edOutput"));
    edOutput->setReadOnly(true);
    rbHungarian = new QRadioButton(QStringLiteral("Hungarian"), this);
    rbHungarian->setObjectName(QStringLiteral("rbHungarian"));
    rbRomanian = new QRadioButton(QStringLiteral("Romanian"), this);
    rbRomanian->setObjectName(QStringLiteral("rbRomanian"));
    rbHungarian->setChecked(true);
    btnConvert = new QPushButton(QStringLiteral("Convert"), this);
    btnConvert->setObjectName(QStringLiteral("btnConvert"));
    btnConvert->setDefault(true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Input Number"), edInput);
    form->addRow(QStringLiteral("OutPut Text"), edOutput);
    auto *languages = new QHBoxLayout;
    languages->addWidget(rbHungarian);
    languages->addWidget(rbRomanian);
    languages->addStretch();
    languages->addWidget(btnConvert);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(languages);
    resize(560, 120);
    connect(btnConvert, &QPushButton::clicked, this, &TfrmConvert::btnConvertClick);
}

void TfrmConvert::btnConvertClick()
{
    // The test looks at the untrimmed text: a truly empty field returns silently, while one
    // holding just blanks goes on to the parser as an empty string.
    if (edInput->text().isEmpty())
        return;
    bool ok = false;
    const double value = NumberTextToFloat(edInput->text().trimmed(), &ok);
    if (!ok) {
        AppMessageDlg(QStringLiteral("'%1' is not a valid floating point value").arg(edInput->text()), mtError, mbOK);
        return;
    }
    bool negative = true;
    // The words are collected in a local first, so when the conversion throws, the text from the
    // last good conversion stays in edOutput.
    QString words;
    try {
        AmountToWords(negative, rbRomanian->isChecked() ? qiro::kWordsRomanian : qiro::kWordsHungarian, words, value);
    } catch (const std::exception &e) {
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        return;
    }
    edOutput->setText(words);
}

void RegisterNumberWords()
{
    // The window lives on the stack and runs modally, so it is gone when the opener returns. The
    // result is true however the window was closed, and the argument list is ignored.
    TModuleOpeners::Register(QStringLiteral("TfrmConvert"), [](QWidget *owner, const QVariantList &) {
        TfrmConvert window(owner ? owner : QApplication::activeWindow());
        window.exec();
        return true;
    });
}
