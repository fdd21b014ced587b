#pragma once
// The fluid register "Folyadékok": fluids named by a code in service menus and jobs, with
// the articles that can supply each; the register serves as a chooser too.

#include "masterdata/register/masterregister.h"

class QCheckBox;
class QTableWidget;
class TZButton;

class Tfluids_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tfluids_frm(QWidget *owner = nullptr);
    // "Nincs cikk hozzárendelve": only fluids without articles.
    QCheckBox *chk_no_article = nullptr;
};

// The fluid dialog adds the list of its articles.
class Tfluids_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tfluids_insupd_frm(QWidget *owner = nullptr);

    QTableWidget *grid_articles = nullptr;
    TZButton *b_art_new = nullptr;
    TZButton *b_art_del = nullptr;

    void RefreshArticles();
    // Adds an article (a new fluid is saved first); false when nothing was added.
    bool AddArticle(int articleId);
    void DeleteArticle();
    // The article search: the chosen article, or the article of a chosen supplier's part, is added.
    void NewArticle();
};

namespace qiro::workshop {
const qiro::masterdata::TRegisterDef &FluidsRegister();
} // namespace qiro::workshop

// The register as chooser on the fluid; the chosen id, else the given one.
int ChooseFluid(int fluidId, bool allowNew, bool allowModify, bool unused);

class TDataSet;
// The fluid chooser ("Choose part to fluid!") for the fluid line the item rows stand on:
// confirms by itself when exactly one part fits; true when a part was chosen, false (the
// job kept as it was) when cancelled.
bool ChooseFluidPart(TDataSet *items, int jobId, int payerId, const QString &carGuid, int vehicleAgeCategory);
