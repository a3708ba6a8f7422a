#pragma once
// What the tests of magnetlinse-render share: each test runs the program as the user runs it,
// from a shell, in a fresh temporary folder that holds a 600 x 600 source picture,
// "quelle.bmp", and reads back its exit code, what it wrote on standard output and standard
// error, and the files it left.  The two streams are kept beside that folder, not in it, so
// that the folder holds only what the program and the test put there.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

struct Outcome {
    int exitCode = -1;
    std::string output, errors;  // what it wrote on standard output and standard error
};

class RenderCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/magnetlinse-render-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        folder_ = root_ / "ordner";
        std::filesystem::create_directory(folder_);
        source_ = folder_ / "quelle.bmp";
        ASSERT_TRUE(SourcePicture().save(QString::fromStdString(source_.string()), "BMP"));
    }
    void TearDown() override {
        // A test may have taken the write permission from the folder.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(root_);
    }

    // The source picture the folder starts with; every pixel differs from its neighbours.
    virtual QImage SourcePicture() const {
        QImage image(600, 600, QImage::Format_RGB888);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 600; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, x / 3));
        return image;
    }

    // Runs the command with arguments in the folder, after the shell commands in before (such
    // as a limit on the file size), in the locale of locale_.
    Outcome Run(const std::vector<std::string>& arguments, const std::string& before = "") const {
        std::string command = "cd '" + folder_.string() + "' && " + before + " env " + locale_ +
                              " '" MAGNETLINSE_RENDER "'";
        for (const std::string& argument : arguments) command += " '" + argument + "'";
        command += " > '" + (root_ / "output.txt").string() + "' 2> '" +
                   (root_ / "errors.txt").string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(root_ / "output.txt"),
                ReadFile(root_ / "errors.txt")};
    }

    // A file in the folder, by its name there.
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    // A picture the command wrote into the folder.
    QImage WrittenPicture(const std::string& name) const {
        return QImage(QString::fromStdString(PathOf(name)));
    }

    // The names in the folder, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder_, source_;
    // The messages follow the locale; German unless a test says otherwise.
    std::string locale_ = "-u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C";

private:
    std::filesystem::path root_;
};
