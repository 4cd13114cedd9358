// The socket payload codec next to bare DES-ECB on the same number of bytes: the codec adds
// Base64 and hexadecimal around the cipher, and should stay close to the cipher's own cost.
#include "bench/support/AllocationCounter.h"
#include "framework/net/socket/codec/PayloadCodec.h"

#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

using KorvFramework::Socket::PayloadCodec;

namespace {

// Eight characters, exactly the length of a DES key; RawDes hands the bare pointer to OpenSSL,
// which takes no length.
const std::string BenchKey = "b3nchKey";

// Returns exactly the requested number of bytes. For 60, the 26-character head is filled with
// letters up to 58 and the closing quote and brace complete it. Below 28 the result is cut and no
// longer whole JSON; the size must be at least 2, since the subtraction is unsigned.
std::string Message(size_t bytes) {
    std::string text = "{\"type\":\"openBox\",\"body\":\"";
    while (text.size() < bytes - 2) {
        text.push_back(static_cast<char>('a' + text.size() % 26));
    }
    text += "\"}";
    return text.substr(0, bytes);
}

void ReportAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
}

void BM_CodecEncode(benchmark::State& state) {
    const std::string text = Message(static_cast<size_t>(state.range(0)));
    std::string out;
    // A first call outside the count lets the output string grow to its full size; clear() in the
    // loop then keeps that capacity.
    PayloadCodec::EncodeTo(text, BenchKey, out);
    const uint64_t before = Bench::AllocationCounter::Count();
    for (auto _ : state) {
        out.clear();
        PayloadCodec::EncodeTo(text, BenchKey, out);
        benchmark::DoNotOptimize(out.data());
    }
    ReportAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_CodecDecode(benchmark::State& state) {
    const std::string payload = PayloadCodec::Encode(Message(static_cast<size_t>(state.range(0))), BenchKey);
    std::string out;
    PayloadCodec::DecodeTo(payload, BenchKey, out);
    const uint64_t before = Bench::AllocationCounter::Count();
    for (auto _ : state) {
        out.clear();
        PayloadCodec::DecodeTo(payload, BenchKey, out);
        benchmark::DoNotOptimize(out.data());
    }
    ReportAllocations(state, before);
    // Counts plain message bytes, not the longer encoded payload, so the throughput compares
    // directly with encoding and with bare DES.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// Bare DES-ECB with PKCS7 through one reused context: the floor the codec is measured against.
void RawDes(benchmark::State& state, bool encrypt) {
    // OpenSSL 3 keeps DES in its legacy provider. Loading a provider explicitly turns off the
    // automatic loading of the default one, so both are loaded by hand.
    OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER_load(nullptr, "default");
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr);
    if (cipher == nullptr) {
        state.SkipWithError("DES-ECB unavailable");
        return;
    }
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    const auto* key = reinterpret_cast<const unsigned char*>(BenchKey.data());
    std::string input = Message(static_cast<size_t>(state.range(0)));
    // PKCS7 padding adds 1 to 8 bytes, so 60 bytes become 64. The 16 spare bytes leave room for
    // that and for the extra block OpenSSL may ask for when decrypting.
    std::string output(input.size() + 16, '\0');
    int n = 0;
    int f = 0;
    if (!encrypt) {
        // Decrypt the cipher text of that many plain bytes.
        EVP_CipherInit_ex2(ctx, cipher, key, nullptr, 1, nullptr);
        EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(output.data()), &n,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size()));
        EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(output.data()) + n, &f);
        // Update writes the whole blocks and Final the padded last one: 60 plain bytes give 56 + 8
        // = 64.
        input.assign(output.data(), static_cast<size_t>(n + f));
    }
    // Sets the cipher and key once, so the key schedule is not part of the timed loop.
    EVP_CipherInit_ex2(ctx, cipher, key, nullptr, encrypt ? 1 : 0, nullptr);
    for (auto _ : state) {
        // Null cipher and key keep those already set; the call only resets the context for a new
        // message, which is needed after Final.
        EVP_CipherInit_ex2(ctx, nullptr, nullptr, nullptr, encrypt ? 1 : 0, nullptr);
        EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(output.data()), &n,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size()));
        EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(output.data()) + n, &f);
        benchmark::DoNotOptimize(output.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(cipher);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_RawDesEncrypt(benchmark::State& state) {
    RawDes(state, true);
}
void BM_RawDesDecrypt(benchmark::State& state) {
    RawDes(state, false);
}

} // namespace

// Bare DES is registered just before the codec for each direction, so the results to compare stand
// next to each other.
BENCHMARK(BM_RawDesEncrypt)->Arg(60)->Arg(6143);
BENCHMARK(BM_CodecEncode)->Arg(60)->Arg(6143);
BENCHMARK(BM_RawDesDecrypt)->Arg(60)->Arg(6143);
BENCHMARK(BM_CodecDecode)->Arg(60)->Arg(6143);
