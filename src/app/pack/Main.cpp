/*
 * Reads the command line of puzzlehost-pack into PackOptions and passes them to host::Pack.
 */
#include "app/CommandLine.h"
#include "app/pack/Packer.h"

int main(int argc, char** argv)
{
    host::PackOptions options;
    CLI::App command("Packs a game's folder for puzzlehost.", "puzzlehost-pack");
    command.add_option("GAME", options.game, "The folder that holds game.json")->required();
    command.add_option("PACKAGE", options.package, "The folder to make; an earlier package there is replaced")
        ->required();
    command.add_flag("--hashed", options.hashed, "Name the bundles name_hash, and list them in version.json");
    command.add_option("--sign-key", options.signKey, "Sign the bundles with this Ed25519 private key, in PEM form")
        ->type_name("FILE");
    // The options are bound by reference above and filled while RunCommand parses, so they may be
    // used only in here, which runs after that.
    return host::RunCommand(command, argc, argv, [&] {
        host::Pack(options);
        return 0;
    });
}
