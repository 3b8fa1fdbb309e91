#include "system/TextManager.h"

#include "runtime/Files.h"

TextLoader::TextLoader(std::string name, const std::filesystem::path& dir) : fileName(std::move(name)) {
    const auto path = dir / fileName;
    auto text = rt::files::readText(path);
    if (!text) throw DataFileError("data file missing or unreadable: " + path.string());
    loadText = normalise(std::move(*text));
    loadFlg = 1;
}

const std::string& TextLoader::getText() const {
    static const std::string empty;
    return loadFlg == 0 ? empty : loadText;
}

std::string TextLoader::normalise(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF -> CR
        out += text[i] == '\n' ? '\r' : text[i];
    }
    auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r'; };
    std::size_t b = 0, e = out.size();
    while (b < e && blank(out[b])) ++b;
    while (e > b && blank(out[e - 1])) --e;
    return out.substr(b, e - b);
}

TextManager::TextManager(std::filesystem::path dir) : dir_(std::move(dir)) {}

void TextManager::addFile(const std::string& fileName) {
    textLoaderArr[fileName] = std::make_unique<TextLoader>(fileName, dir_);
}

void TextManager::addAll() {
    for (const char* f : FILES) addFile(f);
}

std::string TextManager::getLoadText(const std::string& fileName) const {
    auto it = textLoaderArr.find(fileName);
    return it == textLoaderArr.end() ? std::string() : it->second->getText();
}
