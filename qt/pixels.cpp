// Writes a C++ source that holds each picture given as its pixels, 8-bit red, green and blue,
// row by row, named by its file's base name.   Usage: pixels OUT.cpp PICTURE...
#include <QFileInfo>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    // At least one picture is required, so the generated array always has an element; C++ allows
    // no empty one.
    if (argc < 3) {
        std::fputs("usage: pixels OUT.cpp PICTURE...\n", stderr);
        return 2;
    }
    std::FILE *out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fputs("// Written at build time by the build's pixels tool from the pictures' files.\n"
               "#include \"Pictures.h\"\n\n#include <iterator>\n\n"
               "const BuiltPicture builtPictures[] = {\n",
               out);
    for (int i = 2; i < argc; ++i) {
        // A file that fails to load gives a null image, which stays null through the conversion,
        // so one check below is enough.
        const QImage picture = QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_RGB888);
        if (picture.isNull()) {
            std::fprintf(stderr, "pixels: %s: not a picture\n", argv[i]);
            return 1;
        }
        std::fprintf(out, "    {\"%s\", %d, %d, reinterpret_cast<const unsigned char *>(\"",
                     qPrintable(QFileInfo(QString::fromLocal8Bit(argv[i])).completeBaseName()),
                     picture.width(), picture.height());
        for (int y = 0; y < picture.height(); ++y) {
            // Qt pads scan lines to four bytes: a row 5 pixels wide has 15 bytes of colour in 16,
            // and the loop stops before the padding.
            const uchar *row = picture.constScanLine(y);
            // Octal escapes end after three digits at most, or at the next backslash: 10 and 255
            // give \12\377.
            for (int x = 0; x < picture.width() * 3; ++x)
                std::fprintf(out, "\\%o", row[x]);
            std::fputs(y + 1 < picture.height() ? "\"\n        \"" : "\")},\n", out);
        }
    }
    std::fputs("};\n"
               "const std::size_t builtPictureCount = std::size(builtPictures);\n",
               out);
    // Closing flushes what is still buffered, so its failure must fail the run too.
    return std::fclose(out) == 0 ? 0 : 1;
}
