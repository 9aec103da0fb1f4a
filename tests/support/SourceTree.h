#pragma once

#include <QString>

namespace axle::test {

// The source tree of this build (its Report/ holds the shipped templates,
// scripts/ the helper scripts): one object knows the absolute path, so every
// other test object compiles alike in any clone and is found in the compiler
// cache.
QString sourceTree();
QString sourcePath(const QString& relative);
// A program of this build that a test starts: built beside the test module.
QString builtProgram(const QString& name);

}  // namespace axle::test
