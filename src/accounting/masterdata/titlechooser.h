#pragma once
// The accounting title chooser ("Tkmfrm_jogc_choi"): a title from the caller's list and,
// where the title has sub-breakdowns (ids longer than six characters beginning with it),
// one of those.

#include "controls/zform.h"

#include <memory>

class QWidget;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tkmfrm_jogc_choi : public TZForm
{
    Q_OBJECT
public:
    // titles: the caller's list (k_jogc_id, k_jogc_tipus, K_JOGC_MEGNEVEZES, jkod) and its source.
    Tkmfrm_jogc_choi(TZRpcClientDBQuery *titles, TDataSource *source, QWidget *owner = nullptr);
    ~Tkmfrm_jogc_choi() override;

    TZcxGrid *grid = nullptr, *gridAlabont = nullptr;
    TZcxGridDBTableView *tv = nullptr, *tvAlabont = nullptr;
    QWidget *ZPanel4 = nullptr;
    TZButton *ButtonOk = nullptr, *ZButton1 = nullptr, *ButtonOK1 = nullptr, *ButtonCancel = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> QryJogcAlabont;
    std::unique_ptr<TDataSource> dsAlabont;
    bool fromBreakdown = false;

    // Positions on the given id's title and, for a sub-breakdown id, shows its panel on it.
    void Start(const QString &id);
    void ButtonOkClick();
    void ButtonOK1Click();
    void ButtonCancelClick();
    // The chosen id and name (from the sub-breakdown row when that answered).
    QString ChosenId() const;
    QString ChosenName() const;

private:
    // Opens the sub-breakdowns of the current title; true when it has any.
    bool openBreakdown();
    TZRpcClientDBQuery *m_titles = nullptr;
};

// The chooser, modal over the owner; true with the id and name of the choice (unchanged on
// cancel).
bool ChooseAccountingTitle(QWidget *owner, QString &id, QString &name, TZRpcClientDBQuery *titles,
                           TDataSource *source);
