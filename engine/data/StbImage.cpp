// The one translation unit that holds stb_image_write's code (screenshots and test pictures).
// Pictures are read by PictureDecoder, never by stb_image.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
