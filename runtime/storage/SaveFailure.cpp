#include "runtime/storage/Storage.h"

#include <array>
#include <utility>

namespace rt {

namespace {

using enum std::errc;

constexpr std::array<std::pair<std::errc, SaveProblem>, 10> problems{{
    {no_space_on_device, SaveProblem::DiskFull},
    {file_too_large, SaveProblem::DiskFull},
    {permission_denied, SaveProblem::NoPermission},
    {operation_not_permitted, SaveProblem::NoPermission},
    {read_only_file_system, SaveProblem::NoPermission},
    // A folder where a file goes, or a file where a folder goes.
    {is_a_directory, SaveProblem::InTheWay},
    {not_a_directory, SaveProblem::InTheWay},
    {file_exists, SaveProblem::InTheWay},
    {directory_not_empty, SaveProblem::InTheWay},
    {too_many_symbolic_link_levels, SaveProblem::InTheWay},
}};

} // namespace

SaveFailure SaveFailure::of(std::error_code error) {
    SaveFailure failure{.detail = error.message()};
    for (const auto& [condition, problem] : problems) {
        if (error == condition)
            failure.problem = problem;
    }
    // The quota of a shared disk counts as a full one.
    if (error == std::error_code(EDQUOT, std::generic_category()))
        failure.problem = SaveProblem::DiskFull;
    return failure;
}

} // namespace rt
