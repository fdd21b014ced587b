#pragma once
// Template maintenance: the office templates of one template group, with new, modify
// and delete for authorised users, the field catalogues of the group for template
// authors, and the same window as the template chooser of other windows.

#include "controls/zform.h"

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QGroupBox;
class QRadioButton;
class QToolButton;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZOVChooser;
class TZOVLocalProvider;
class TZRpcClientDBQuery;

class TfrmDot : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmDot(QWidget *owner = nullptr);
    ~TfrmDot() override;

    QComboBox *dbc_brand = nullptr;
    QLabel *l_brand = nullptr;
    QComboBox *dblcmbDotType = nullptr;
    QGroupBox *grpbSABLON_KIND = nullptr;
    QRadioButton *rbKind[2] = {};
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tvDot = nullptr;
    TZButton *b_new_rec = nullptr;
    TZButton *b_mod_rec = nullptr;
    TZButton *b_del_rec = nullptr;
    QCheckBox *CBTorolt = nullptr;
    QCheckBox *CBNemAktiv = nullptr;
    TZOVChooser *ZOVChooser = nullptr;
    TZOVLocalProvider *ZOVLocalProvider1 = nullptr;
    QToolButton *b_functions = nullptr;
    QAction *miFunctionsGenerateWordProcessorFields = nullptr;
    QAction *miFunctionsGenerateSpreadSheetFields = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qryDot;

    // Window state.
    int currentId = 0;
    QString currentDescription, currentCode;
    bool newAllowed = true;
    bool modifyAllowed = true;

    // The group lookup's value, the chosen make (0: none) and the kind index.
    int TemplateGroup() const;
    void SetTemplateGroup(int group);
    int BrandId() const;
    void SetBrandId(int brandId);
    int KindIndex() const;

    void LoadList();
    void b_new_recClick();
    void b_mod_recClick();
    void b_del_recClick();
    void b_okClick();
    void tvDotDblClick();
    void qryDotAfterScroll();
    void miFunctionsGenerateWordProcessorFieldsClick();
    void miFunctionsGenerateSpreadSheetFieldsClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void reloadQuietly();
    void generateFields(int officeKind);
    std::unique_ptr<TDataSource> m_source;
    bool m_refreshing = false;
};

// The template chooser: the chosen template's id (description and code handed back),
// or the given id when nothing was chosen or the user may not see templates.
int ChooseDotTemplate(int templateId, int templateGroup, QString &description, QString &code, bool newAllowed = true,
                      bool modifyAllowed = true, bool unused = false, bool hideChooseButton = false);
// The maintenance of a template group (0: group 1).
void ShowDotTemplateAdmin(int templateGroup);
