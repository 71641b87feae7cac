/*
 * Gives host tests a package folder with a data folder beside it, helpers that fill them with keys
 * and bundles, and a way to run Lua.
 */
#pragma once

#include "app/AllTypes.h"
#include "engine/assets/BundleData.h"
#include "engine/assets/PackageFiles.h"
#include "engine/assets/Signature.h"
#include "engine/core/Files.h"
#include "engine/script/LuaEnvironment.h"
#include "support/programs/Programs.h"

namespace test {

struct HostTest : WorldTest {
    HostTest()
    {
        host::RegisterAllTypes(registry);
        create_directories(package);
    }

    /// Gives the private key, and puts the public one in the package.
    std::string MakeKey()
    {
        MakeSigningKey(folder / "key.pem");
        const std::string key = engine::ReadFile(folder / "key.pem");
        folder.Write(package / engine::kPublicKeyFile, engine::GetPublicKey(key));
        return key;
    }

    std::filesystem::path WriteBundle(const std::filesystem::path& root, const std::string& name,
                                      const engine::BundleContent& content, const std::optional<std::string>& key = {})
    {
        // The name goes into the path, the prefix and the data alike, so a bundle records the name
        // of its own file. Without a key it stays unsigned.
        return folder.Write(root / engine::kBundleFolder / name,
                            engine::GetBundlePrefix(name) + engine::WriteBundleData(name, content, key));
    }

    engine::Value Run(std::string_view script)
    {
        // Creates an environment only if none is set, so a test that has assigned the game's own
        // environment runs its scripts there.
        if (!lua)
            lua = engine::New<engine::LuaEnvironment>();
        return lua->Run(script, "test");
    }

    const std::filesystem::path package = folder / "package";
    const std::filesystem::path data = folder / "data";
    engine::Ref<engine::LuaEnvironment> lua;
};

} // namespace test
