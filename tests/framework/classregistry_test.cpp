/*
 * Tests a registry that makes QObjects from a class name through registered factory functions. The
 * registry is shared by the whole process, so the fixture empties it after each test to keep names
 * from leaking into the next.
 */
#include "framework/classregistry.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class ClassRegistryTest : public testing::Test
{
protected:
    void TearDown() override { qiro::ClearRegisteredClasses(); }
};

} // namespace

TEST_F(ClassRegistryTest, CreatesByNameInRegistrationOrder)
{
    qiro::RegisterClass(QStringLiteral("First"), [](QObject *owner) {
        auto *object = new QObject(owner);
        object->setObjectName(QStringLiteral("first"));
        return object;
    });
    qiro::RegisterClass(
        QStringLiteral("Second"), [](QObject *owner) { return new QObject(owner); },
        QStringLiteral("Second view"));
    EXPECT_EQ(qiro::RegisteredClasses(), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    EXPECT_EQ(qiro::RegisteredDisplayName(QStringLiteral("Second")), QStringLiteral("Second view"));

    // `made` becomes a child of this local object, which deletes it at the end of the test;
    // deleting it by hand is not needed.
    QObject owner;
    QObject *made = qiro::CreateRegisteredObject(QStringLiteral("First"), &owner);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), &owner);
    EXPECT_EQ(made->objectName(), QStringLiteral("first"));
    EXPECT_EQ(qiro::CreateRegisteredObject(QStringLiteral("first")), nullptr); // names are exact
    EXPECT_FALSE(qiro::IsClassRegistered(QStringLiteral("Third")));
}

TEST_F(ClassRegistryTest, ASecondRegistrationReplacesTheFactoryAndKeepsThePlace)
{
    qiro::RegisterClass(QStringLiteral("A"), [](QObject *) { return new QObject; });
    qiro::RegisterClass(QStringLiteral("B"), [](QObject *) { return new QObject; });
    qiro::RegisterClass(QStringLiteral("A"), [](QObject *) {
        auto *object = new QObject;
        object->setObjectName(QStringLiteral("replaced"));
        return object;
    });
    // Registering "A" again changes what it creates but not its place: the list stays A, B and
    // does not become B, A.
    EXPECT_EQ(qiro::RegisteredClasses(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // No owner is passed and the factory sets no parent, so the caller owns the object.
    std::unique_ptr<QObject> made(qiro::CreateRegisteredObject(QStringLiteral("A")));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->objectName(), QStringLiteral("replaced"));
}
