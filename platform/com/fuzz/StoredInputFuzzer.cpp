// Feeds hostile bytes to every reader of stored input in the component layer: the registry file,
// a persisted font, counted texts of persisted streams, text converted by change-type, and a
// stored font record (class id, then the font), whose class id may name any class. The first
// byte picks the reader; the seeds in corpus/ start with it.

#include "platform/com/MemoryStream.h"
#include "platform/com/ObjectStream.h"
#include "platform/com/Registry.h"
#include "platform/com/StdFont.h"
#include "platform/com/StreamReader.h"
#include "platform/com/Variant.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace platform::com;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t selector = data[0];
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    switch (selector % 5) {
    case 0: {
        RegistryKey root;
        Registry::parse(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), root);
        break;
    }
    case 1: {
        auto stream = makeObject<MemoryStream>(bytes);
        auto font = makeObject<StdFont>(FONTDESC {});
        font->Load(stream.get());
        break;
    }
    case 2: {
        auto stream = makeObject<MemoryStream>(bytes);
        StreamReader reader(stream.get());
        std::u16string text;
        while (SUCCEEDED(reader.readCountedUtf16(4096, text))) { }
        break;
    }
    case 3: {
        std::u16string text;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
        const Variant source = Variant::text(text);
        for (VARTYPE vt : { VT_I1, VT_UI1, VT_I2, VT_UI2, VT_I4, VT_UI4, VT_BOOL, VT_R4, VT_R8,
                 VT_CY, VT_DATE }) {
            Variant out;
            if (SUCCEEDED(VariantChangeType(&out, &source, 0, vt))) {
                Variant back;
                VariantChangeType(&back, &out, 0, VT_BSTR);
            }
        }
        break;
    }
    default: {
        auto stream = makeObject<MemoryStream>(bytes);
        ComPtr<IFont> font;
        loadFontFromStream(stream.get(), IFont::iid, font.putVoid());
        break;
    }
    }
    return 0;
}
