// A TGA file as Qt's TGA reader takes it. That reader takes only files that end in the footer of
// the format's second version; older files, and those that many tools (ImageMagick among them)
// write, have none. Reading through this device, such a file ends in an empty footer.
#pragma once

#include <QFile>
#include <QIODevice>

class FootedTga : public QIODevice {
public:
    // Reads `file`, open for reading, with a footer after its end unless it ends in one.
    explicit FootedTga(QFile* file);
    bool isSequential() const override { return false; }
    qint64 size() const override { return file_size_ + footer_size_; }
    bool seek(qint64 position) override;

protected:
    qint64 readData(char* data, qint64 most) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile* file_;
    qint64 file_size_;
    qint64 footer_size_;  // 0 when the file has its own
};
