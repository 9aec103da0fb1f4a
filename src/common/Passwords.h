#pragma once

// Stored passwords: a salted Argon2id hash (libsodium's crypto_pwhash_str
// form, salt and parameters inside the text). Every check hashes the typed
// text with the stored salt and compares; no password is ever kept in clear.

#include <QString>

namespace axle {

// The stored form of a password.
QString hashPassword(const QString& password);

// Does the typed text match the stored form? An empty or malformed stored
// form matches nothing.
bool verifyPassword(const QString& stored, const QString& typed);

// Spends the same work as a real check, for a name that has no stored
// password, so that a refused sign-in takes as long whatever was wrong.
void verifyAgainstNothing(const QString& typed);

}  // namespace axle
