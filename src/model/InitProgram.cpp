#include "InitProgram.h"

namespace InitProgram {

QByteArray Image() {
    QByteArray image(1024, '\0');
    const QByteArray name = "Init Program        ";
    image.replace(402, 20, name);
    image.replace(914, 20, name);
    image[256] = char(120);  // tempo
    image[768] = char(120);
    return image;
}

}  // namespace InitProgram
