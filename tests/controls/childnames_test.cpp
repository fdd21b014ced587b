#include "controls/childnames.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with a few named controls, two of them under one name.
class ChildNamesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = std::make_unique<QWidget>();
        auto *panel = new QWidget(root.get());
        edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("eName"));
        box = new QCheckBox(root.get());
        box->setObjectName(QStringLiteral("cbFlag"));
        twinA = new QLabel(panel);
        twinA->setObjectName(QStringLiteral("lbTwin"));
        twinB = new QLabel(root.get());
        twinB->setObjectName(QStringLiteral("lbTwin"));
    }

    std::unique_ptr<QWidget> root;
    QLineEdit *edit = nullptr;
    QCheckBox *box = nullptr;
    QLabel *twinA = nullptr;
    QLabel *twinB = nullptr;
};

TEST_F(ChildNamesTest, AnswersWhatFindChildAnswers)
{
    const TZChildNames names(root.get());
    EXPECT_EQ(names.find<QLineEdit *>("eName"), edit);
    EXPECT_EQ(names.find<QCheckBox *>("cbFlag"), box);
    // The wrong type and an unknown name find nothing.
    EXPECT_EQ(names.find<QCheckBox *>("eName"), nullptr);
    EXPECT_EQ(names.find<QWidget *>("nothing"), nullptr);
    // A name two controls carry goes to findChild, which picks one of them.
    EXPECT_EQ(names.find<QLabel *>("lbTwin"), root->findChild<QLabel *>(QStringLiteral("lbTwin")));
    EXPECT_NE(names.find<QLabel *>("lbTwin"), nullptr);
}

TEST_F(ChildNamesTest, FollowsControlsMadeRenamedOrRemovedAfterTheFirstLookUp)
{
    const TZChildNames names(root.get());
    ASSERT_EQ(names.find<QLineEdit *>("eName"), edit); // the table is built here
    EXPECT_EQ(names.find<QLineEdit *>("eLater"), nullptr);

    // Made after the walk: found, and found again from the table.
    auto *later = new QLineEdit(root.get());
    later->setObjectName(QStringLiteral("eLater"));
    EXPECT_EQ(names.find<QLineEdit *>("eLater"), later);
    EXPECT_EQ(names.find<QLineEdit *>("eLater"), later);

    // Deleted: gone from the answers; made again under the name: the new one.
    delete later;
    EXPECT_EQ(names.find<QLineEdit *>("eLater"), nullptr);
    auto *again = new QLineEdit(root.get());
    again->setObjectName(QStringLiteral("eLater"));
    EXPECT_EQ(names.find<QLineEdit *>("eLater"), again);

    // Renamed: known by its new name only, also when that name was asked for in vain.
    EXPECT_EQ(names.find<QLineEdit *>("eRenamed"), nullptr);
    EXPECT_EQ(names.find<QLineEdit *>("eRenamed"), nullptr);
    edit->setObjectName(QStringLiteral("eRenamed"));
    EXPECT_EQ(names.find<QLineEdit *>("eName"), nullptr);
    EXPECT_EQ(names.find<QLineEdit *>("eRenamed"), edit);

    // Taken out of the window: not the window's any more.
    box->setParent(nullptr);
    std::unique_ptr<QCheckBox> outside(box);
    EXPECT_EQ(names.find<QCheckBox *>("cbFlag"), nullptr);

    // One of the twins deleted: the other answers.
    delete twinA;
    EXPECT_EQ(names.find<QLabel *>("lbTwin"), twinB);
}

TEST_F(ChildNamesTest, ANameTakenBySecondControlAfterTheWalkGoesToFindChild)
{
    const TZChildNames names(root.get());
    ASSERT_EQ(names.find<QLineEdit *>("eName"), edit);
    auto *later = new QWidget(root.get());
    later->setObjectName(QStringLiteral("wShared"));
    auto *second = new QWidget(root.get());
    second->setObjectName(QStringLiteral("wShared"));
    // Both carry it when it is first asked for: findChild's choice, not a stale one.
    EXPECT_EQ(names.find<QWidget *>("wShared"), root->findChild<QWidget *>(QStringLiteral("wShared")));
    delete later;
    EXPECT_EQ(names.find<QWidget *>("wShared"), second);
}

} // namespace
