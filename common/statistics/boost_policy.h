#pragma once
// How the statistics floor calls Boost.Math: a domain or range error is reported by the
// return value, never by an exception, and the callers turn a value that is not finite into
// a figure without a value.

#include <boost/math/policies/policy.hpp>

namespace korvo {

namespace boost_policies = boost::math::policies;
using NoThrowPolicy = boost_policies::policy<boost_policies::domain_error<boost_policies::ignore_error>,
                                             boost_policies::overflow_error<boost_policies::ignore_error>,
                                             boost_policies::underflow_error<boost_policies::ignore_error>,
                                             boost_policies::evaluation_error<boost_policies::ignore_error>>;

}  // namespace korvo
