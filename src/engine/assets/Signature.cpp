/*
 * Signs and verifies messages with Ed25519 keys through OpenSSL. Keys come in as PEM text, which
 * ReadKey parses afresh on each call and checks for their kind, and the smart pointers free the
 * OpenSSL objects also when a Fault is thrown.
 */
#include "engine/assets/Signature.h"

#include "engine/core/Fault.h"

#include <openssl/err.h>
#include <openssl/pem.h>

#include <memory>

namespace engine {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Stream = std::unique_ptr<BIO, decltype(&BIO_free)>;
using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

const unsigned char* AsBytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// `read` is OpenSSL's reader for a public or a private key, two functions of the same type.
Key ReadKey(std::string_view pem, decltype(&PEM_read_bio_PUBKEY) read, std::string_view kind)
{
    const Stream stream(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    // Left to itself, OpenSSL would ask at the terminal for the password of a key that has one.
    const auto noPassword = [](char*, int, int, void*) { return -1; };
    Key key(stream ? read(stream.get(), nullptr, noPassword, nullptr) : nullptr, EVP_PKEY_free);
    // A failed parse leaves entries in the thread's OpenSSL error queue, where later code could
    // take them for its own.
    ERR_clear_error();
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        throw Fault("the key is no Ed25519 {} key in PEM form", kind);
    return key;
}

Key ReadPrivateKey(std::string_view pem)
{
    return ReadKey(pem, PEM_read_bio_PrivateKey, "private");
}

} // namespace

std::string Sign(std::string_view message, std::string_view privateKey)
{
    const Key key = ReadPrivateKey(privateKey);
    const Context context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char signature[kSignatureSize];
    std::size_t size = sizeof signature;
    // No digest is named, because Ed25519 hashes the message itself; it also needs the whole
    // message in one call. `size` goes in as the room there is and comes out as the length.
    if (EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), signature, &size, AsBytes(message), message.size()) != 1)
        throw Fault("cannot sign");
    return {signature, signature + size};
}

bool IsSignedBy(std::string_view message, std::string_view signature, std::string_view publicKey)
{
    // A bad key raises, whereas a signature that is wrong or of the wrong length only gives false.
    const Key key = ReadKey(publicKey, PEM_read_bio_PUBKEY, "public");
    const Context context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const bool verified =
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
        EVP_DigestVerify(context.get(), AsBytes(signature), signature.size(), AsBytes(message), message.size()) == 1;
    ERR_clear_error();
    return verified;
}

std::string GetPublicKey(std::string_view privateKey)
{
    const Stream stream(BIO_new(BIO_s_mem()), BIO_free);
    if (PEM_write_bio_PUBKEY(stream.get(), ReadPrivateKey(privateKey).get()) != 1)
        throw Fault("cannot write the public key");
    char* text = nullptr;
    const long size = BIO_get_mem_data(stream.get(), &text);
    // Copied out here, as `text` points into memory that the stream owns.
    return {text, text + size};
}

} // namespace engine
