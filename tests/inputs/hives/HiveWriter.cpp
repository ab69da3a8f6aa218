// Small hives written through libhivex.
#include "HiveWriter.h"

#include <hivex.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace hivetest {

namespace fs = std::filesystem;

void WriteEmptiedHive(const std::string& base, const std::string& out, const std::vector<TTestKey>& keys) {
  std::unique_ptr<hive_h, int (*)(hive_h*)> h(hivex_open(base.c_str(), HIVEX_OPEN_WRITE), hivex_close);
  if (!h) throw std::runtime_error("hivex_open failed on " + base);
  const hive_node_h root = hivex_root(h.get());
  for (;;) {
    hive_node_h* children = hivex_node_children(h.get(), root);
    const hive_node_h first = children ? children[0] : 0;
    std::free(children);
    if (!first) break;
    if (hivex_node_delete_child(h.get(), first) != 0) throw std::runtime_error("hivex_node_delete_child failed");
  }
  hivex_node_set_values(h.get(), root, 0, nullptr, 0);
  for (const auto& k : keys) {
    hive_node_h node = root;
    size_t start = 0;
    while (start < k.Path.size()) {
      size_t end = k.Path.find('\\', start);
      if (end == std::string::npos) end = k.Path.size();
      const std::string part = k.Path.substr(start, end - start);
      hive_node_h child = hivex_node_get_child(h.get(), node, part.c_str());
      if (!child) child = hivex_node_add_child(h.get(), node, part.c_str());
      if (!child) throw std::runtime_error("hivex_node_add_child failed for " + k.Path);
      node = child;
      start = end + 1;
    }
    std::vector<hive_set_value> values;
    for (const auto& v : k.Values) {
      hive_set_value sv{const_cast<char*>(v.Name.c_str()), hive_t_REG_NONE, v.Data.size(),
                        reinterpret_cast<char*>(const_cast<uint8_t*>(v.Data.data()))};
      // Type numbers beyond the enumeration's are written as bytes, never formed as a hive_type value.
      std::memcpy(&sv.t, &v.Type, sizeof sv.t);
      values.push_back(sv);
    }
    if (!values.empty() && hivex_node_set_values(h.get(), node, values.size(), values.data(), 0) != 0)
      throw std::runtime_error("hivex_node_set_values failed for " + k.Path);
  }
  fs::create_directories(fs::path(out).parent_path());
  if (hivex_commit(h.get(), out.c_str(), 0) != 0) throw std::runtime_error("hivex_commit failed for " + out);
}

}  // namespace hivetest
