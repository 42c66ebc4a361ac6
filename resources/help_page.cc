// Build-time generator of help.html from the pages of docs/:
//
//   help_page TEMPLATE OUTPUT PAGE.md... --images NAME.png...
//
// Each page is parsed and rendered by cmark, one after the other, where the
// template holds "<!-- pages -->"; "<!-- contents -->" becomes a list of the
// pages' first headings. The pages link to each other as files (so that they
// work where they are read as Markdown); in the one help page such a link
// becomes a link inside it, every heading gets the anchor its page's link
// names, and a link or picture that would not resolve beside the program
// stops the build, naming it. Pictures are plain file names beside the pages,
// each one of those after --images, which the build copies beside the page.
#include <cmark.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kPagesMarker = "<!-- pages -->";
constexpr std::string_view kContentsMarker = "<!-- contents -->";

struct NodeDeleter {
  void operator()(cmark_node* node) const { cmark_node_free(node); }
};
using Document = std::unique_ptr<cmark_node, NodeDeleter>;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string FileStem(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.substr(0, name.rfind(".md"));
}

// The text of a node's inline content, as a heading's anchor is made from.
std::string PlainText(cmark_node* node) {
  std::string text;
  for (cmark_node* child = cmark_node_first_child(node); child != nullptr;
       child = cmark_node_next(child)) {
    const cmark_node_type type = cmark_node_get_type(child);
    if (type == CMARK_NODE_TEXT || type == CMARK_NODE_CODE) {
      text += cmark_node_get_literal(child);
    } else {
      text += PlainText(child);
    }
  }
  return text;
}

// The anchor GitHub gives a heading: lower case, spaces as hyphens, ASCII
// punctuation other than '-' and '_' left out, other characters kept.
std::string Slug(const std::string& heading) {
  std::string slug;
  for (const char c : heading) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || std::isalnum(byte) || c == '-' || c == '_') {
      slug += static_cast<char>(std::tolower(byte));
    } else if (c == ' ') {
      slug += '-';
    }
  }
  return slug;
}

std::string EscapeHtml(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '<') {
      escaped += "&lt;";
    } else if (c == '>') {
      escaped += "&gt;";
    } else if (c == '&') {
      escaped += "&amp;";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string PageAnchor(const std::string& stem) { return "page-" + stem; }

bool IsExternal(const std::string& url) {
  return url.find("://") != std::string::npos || url.starts_with("mailto:");
}

class HelpPage {
 public:
  HelpPage(std::vector<std::string> pages, std::set<std::string> images)
      : pages_(std::move(pages)), images_(std::move(images)) {
    for (const std::string& page : pages_) stems_.insert(FileStem(page));
  }

  // The rendered pages and the list of their first headings.
  std::pair<std::string, std::string> Render() {
    std::string body;
    std::string contents = "<ul>\n";
    for (const std::string& page : pages_) {
      const std::string text = ReadFile(page);
      Document document(cmark_parse_document(text.data(), text.size(), CMARK_OPT_DEFAULT));
      const std::string title = PrepareNodes(page, document.get());
      const std::string anchor = PageAnchor(FileStem(page));
      contents += "<li><a href=\"#" + anchor + "\">" + EscapeHtml(title) + "</a></li>\n";
      std::unique_ptr<char, decltype(&std::free)> html(
          cmark_render_html(document.get(), CMARK_OPT_UNSAFE), &std::free);
      body += "<section id=\"" + anchor + "\">\n" + html.get() + "</section>\n";
    }
    for (const auto& [fragment, where] : fragments_) {
      if (!anchors_.contains(fragment)) {
        throw std::runtime_error(where + ": no heading has the anchor #" + fragment);
      }
    }
    return {body, contents + "</ul>"};
  }

 private:
  // Gives every heading its anchor and turns links between the pages into
  // links inside the help page. Returns the page's first heading.
  std::string PrepareNodes(const std::string& page, cmark_node* document) {
    std::string title;
    std::map<std::string, int> seen;  // GitHub numbers repeated anchors
    cmark_iter* iter = cmark_iter_new(document);
    std::vector<cmark_node*> headings;
    for (cmark_event_type event = cmark_iter_next(iter); event != CMARK_EVENT_DONE;
         event = cmark_iter_next(iter)) {
      cmark_node* node = cmark_iter_get_node(iter);
      if (event != CMARK_EVENT_ENTER) continue;
      const cmark_node_type type = cmark_node_get_type(node);
      if (type == CMARK_NODE_HEADING) headings.push_back(node);
      if (type == CMARK_NODE_LINK) ResolveLink(page, node);
      if (type == CMARK_NODE_IMAGE) CheckImage(page, node);
    }
    cmark_iter_free(iter);
    // Anchors are added after the walk, which must not meet the new nodes.
    for (cmark_node* heading : headings) {
      const std::string text = PlainText(heading);
      if (title.empty()) title = text;
      std::string slug = Slug(text);
      const int repeats = seen[slug]++;
      if (repeats > 0) slug += "-" + std::to_string(repeats);
      anchors_.insert(slug);
      cmark_node* anchor = cmark_node_new(CMARK_NODE_HTML_INLINE);
      cmark_node_set_literal(anchor, ("<a id=\"" + slug + "\"></a>").c_str());
      cmark_node_prepend_child(heading, anchor);
    }
    if (title.empty()) throw std::runtime_error(page + ": has no heading");
    return title;
  }

  void ResolveLink(const std::string& page, cmark_node* link) {
    const std::string url = cmark_node_get_url(link);
    if (IsExternal(url)) return;
    const std::size_t hash = url.find('#');
    const std::string file = url.substr(0, hash);
    const std::string fragment = hash == std::string::npos ? "" : url.substr(hash + 1);
    if (!file.empty() && (!file.ends_with(".md") || !stems_.contains(FileStem(file)) ||
                          file.find('/') != std::string::npos)) {
      throw std::runtime_error(page + ": the link " + url + " leads to no page of the help");
    }
    std::string target = fragment.empty() ? PageAnchor(FileStem(file)) : fragment;
    if (!fragment.empty()) fragments_.emplace(fragment, page + ": the link " + url);
    cmark_node_set_url(link, ("#" + target).c_str());
  }

  void CheckImage(const std::string& page, cmark_node* image) {
    const std::string url = cmark_node_get_url(image);
    if (!images_.contains(url)) {
      throw std::runtime_error(page + ": the picture " + url +
                               " is not one the build puts beside the help page");
    }
  }

  std::vector<std::string> pages_;
  std::set<std::string> images_;
  std::set<std::string> stems_;
  std::set<std::string> anchors_;
  std::multimap<std::string, std::string> fragments_;  // anchor, where it is named
};

std::string Replace(std::string text, std::string_view marker, const std::string& by) {
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) {
    throw std::runtime_error("the template lacks " + std::string(marker));
  }
  return text.replace(at, marker.size(), by);
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) throw std::runtime_error(path + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: help_page TEMPLATE OUTPUT PAGE.md... --images NAME.png...\n";
    return 2;
  }
  std::vector<std::string> pages;
  std::set<std::string> images;
  bool in_images = false;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--images") {
      in_images = true;
    } else if (in_images) {
      images.insert(arg);
    } else {
      pages.push_back(arg);
    }
  }
  try {
    HelpPage help(pages, images);
    const auto [body, contents] = help.Render();
    // The list first: the pages may quote either marker.
    std::string html = Replace(ReadFile(argv[1]), kContentsMarker, contents);
    html = Replace(std::move(html), kPagesMarker, body);
    WriteFile(argv[2], html);
  } catch (const std::exception& error) {
    std::cerr << "help_page: " << error.what() << '\n';
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
