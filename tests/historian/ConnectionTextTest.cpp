#include <gtest/gtest.h>

#include "historian/ConnectionText.h"

TEST(ConnectionText, PasswordLeavesEveryFormAndTheRestStays)
{
    const struct {
        const char* given;
        const char* logged;
    } cases[] = {
        {"host=/tmp/s dbname=plant user=writer password=secret", "host=/tmp/s dbname=plant user=writer"},
        {"password = secret host=db", "host=db"},
        {"host=db password='two words \\' secret' user=w", "host=db user=w"},
        {"host=db user=w", "host=db user=w"},
        {"postgresql://writer:secret@db.plant/history", "postgresql://writer@db.plant/history"},
        {"postgresql://db.plant/history?user=w&password=secret&sslmode=require",
         "postgresql://db.plant/history?user=w&sslmode=require"},
    };
    for (const auto& c : cases) {
        const QString logged = ConnectionText::withoutPassword(QString::fromUtf8(c.given));
        EXPECT_EQ(logged.toStdString(), c.logged) << c.given;
        EXPECT_FALSE(logged.contains(QStringLiteral("secret"))) << c.given;
    }
}
