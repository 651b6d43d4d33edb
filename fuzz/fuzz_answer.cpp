// The whole reading of an API answer: status, leading character, base64, AES, JSON and envelope.
// Two ways in: the raw body, and a body made from the input as plain JSON (enciphered with the
// answer key, so the fuzzer reaches the JSON reader and the envelope rules).
#include "fuzz_support.h"
#include "network/app_config.h"
#include "network/dio_util.h"
#include "network/tn_encryption_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto bytes = FuzzSupport::input(data, size, 256 * 1024);
    if (!bytes)
        return 0;
    const QByteArray &input = *bytes;
    (void)DioUtil::decodeAnswer(200, input);
    static const QByteArray key = AppConfig::instance().payloadKey();
    if (const auto cipher = TNEncryptionService::aesEcbEncrypt(key, input))
        (void)DioUtil::decodeAnswer(200, "~" + cipher->toBase64());
    return 0;
}
