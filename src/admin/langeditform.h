#pragma once
// The in-place translation window ("Language editor"): opened by a Ctrl+click on a
// control in translation mode when the language source has no editing handler of its
// own. It edits the texts of one text id in every language (the parts of a composite
// text one by one), the texts of the control's translatable children, and lists the
// ids that are incomplete or repeat a text. Every save goes to the language source at
// once, so the open windows show the new text, and then to the save callback. Texts
// the language file cannot hold are refused before anything is stored.

#include "controls/zform.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZLanguageLink;
class TZLanguageSource;
class TZMemTable;

class TLangEditForm : public TZForm
{
    Q_OBJECT
public:
    explicit TLangEditForm(QWidget *owner = nullptr);
    ~TLangEditForm() override;

    QTabWidget *ObjectPages = nullptr;
    QWidget *ItemsSheet = nullptr;
    QListWidget *LangIDsList = nullptr;
    QScrollArea *ItemEditorBox = nullptr;
    TZButton *SaveButton = nullptr;
    TZcxGrid *gx_list = nullptr;
    TZcxGridDBTableView *grid_list = nullptr;
    QWidget *ChildsSheet = nullptr;
    QLabel *ParentNameLabel = nullptr;
    QTreeWidget *ControlsTree = nullptr;
    QScrollArea *ControlsScrollBox = nullptr;
    TZButton *SaveButton2 = nullptr;
    QWidget *SortedIdsSheet = nullptr;
    TZcxGrid *gx_sorted = nullptr;
    TZcxGridDBTableView *SortedGrid = nullptr;
    QComboBox *EmptyLanguagesCombo = nullptr;
    TZButton *ListEmptyIdsBtn = nullptr;
    TZButton *ListDuplicatesBtn = nullptr;
    TZButton *CloseButton = nullptr;

    TZLanguageSource *Source() const { return m_source; }
    bool Editable() const { return m_editable; }
    void SetEditable(bool value);
    // Called after every successful save (the opening link asks the source to save).
    std::function<void()> OnSaved;

    // Rebuilds the window for the source's languages and ids.
    void Prepare();
    // The texts of id on the items page; a composite text lists its parts instead.
    void ShowTexts(int id);
    // The control and its translatable children on the child-controls page.
    void ShowControlTree(QObject *control);
    // Selects id in the id list (no texts are shown); false when it is not listed.
    bool SelectId(int id);
    // The id selected in the id list, 0 for none.
    int SelectedId() const;

    // The edit box of language i on the items page and on the child-controls page.
    QLineEdit *ItemEdit(int language) const;
    QLineEdit *ControlEdit(int language) const;
    QLabel *LangIdLabel() const;
    // The parts of the composite text shown (open only while one is shown) and the
    // list of incomplete or duplicated ids.
    TZMemTable *PartList() const { return m_partList.get(); }
    TZMemTable *LangIdsTable() const { return m_langIds.get(); }
    // The control of a node of the control tree.
    QObject *NodeControl(QTreeWidgetItem *node) const;

    void SaveButtonClick();
    void SaveButton2Click();
    void ListEmptyIdsClick();
    void ListDuplicatesClick();

    // The language link a control carries (its caption or string list), if any.
    static TZLanguageLink *LanguageLinkOf(QObject *control);

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Removes the id label and the label and edit box of every language.
    void clearBox(QScrollArea *box);
    void addLanguageRow(QScrollArea *box, int language, int top, int labelWidth, int editWidth,
                        TZButton *saveButton);
    void LangIDsListClick();
    void partListScrolled();
    void controlsTreeChanged();
    void showSortedId(TZMemTable *table, const char *idField);
    // Fills the list table with the ids accepted by wanted (given their texts).
    void listIds(const std::function<bool(const QStringList &texts)> &wanted);
    void addChildren(QTreeWidgetItem *parent, QObject *control);
    void fitBoxes();
    // Stores texts for id after the checks; true when stored.
    bool storeTexts(int id, const QList<QLineEdit *> &edits);
    QList<QLineEdit *> editsOf(QScrollArea *box) const;

    TZLanguageSource *m_source = nullptr;
    std::unique_ptr<TZMemTable> m_partList;
    std::unique_ptr<TDataSource> m_partSource;
    std::unique_ptr<TZMemTable> m_langIds;
    std::unique_ptr<TDataSource> m_langIdsSource;
    // Resolves the composite text of an id, as a control's link would.
    TZLanguageLink *m_resolver = nullptr;
    bool m_editable = false;
    bool m_filling = false;
    bool m_fillingPartList = false;
    bool m_selectingFromPartList = false;
    bool m_quietSelect = false;
};

namespace qiro {
// Makes the window the in-place editor of the language links.
void InstallLangEditForm();
// The window, once a link has opened it.
TLangEditForm *LangEditFormWindow();
void FreeLangEditForm();
} // namespace qiro
