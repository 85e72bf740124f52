// libmicrohttpd's functions the server calls, loaded by the first
// (library_on_demand.h): only a run of --serve maps the library and what it
// links (GnuTLS and the rest).
#include <microhttpd.h>

#include <cstdarg>

#include "platform/on_demand/library_on_demand.h"

// The macro's trailing argument is left out, so these stubs carry no noexcept, unlike the libm
// ones: a stub has to agree with the header's own declaration.
#define MHD_STUB(type, name, params, args) KEGWISE_ON_DEMAND(KEGWISE_MHD_LIBRARY, type, name, params, args)

// Taking a va_list instead of an ellipsis gives this function a fixed parameter list that the
// macro can pass on; MHD_start_daemon below depends on it.
MHD_STUB(struct MHD_Daemon*, MHD_start_daemon_va,
         (unsigned int flags, uint16_t port, MHD_AcceptPolicyCallback apc, void* apc_cls, MHD_AccessHandlerCallback dh,
          void* dh_cls, va_list ap),
         (flags, port, apc, apc_cls, dh, dh_cls, ap))
MHD_STUB(void, MHD_stop_daemon, (struct MHD_Daemon * daemon), (daemon))
MHD_STUB(enum MHD_Result, MHD_run, (struct MHD_Daemon * daemon), (daemon))
MHD_STUB(enum MHD_Result, MHD_get_timeout, (struct MHD_Daemon * daemon, MHD_UNSIGNED_LONG_LONG* timeout),
         (daemon, timeout))
MHD_STUB(int, MHD_get_connection_values,
         (struct MHD_Connection * connection, enum MHD_ValueKind kind, MHD_KeyValueIterator iterator, void* iterator_cls),
         (connection, kind, iterator, iterator_cls))
MHD_STUB(struct MHD_Response*, MHD_create_response_from_buffer,
         (size_t size, void* buffer, enum MHD_ResponseMemoryMode mode), (size, buffer, mode))
MHD_STUB(enum MHD_Result, MHD_add_response_header,
         (struct MHD_Response * response, const char* header, const char* content), (response, header, content))
MHD_STUB(enum MHD_Result, MHD_queue_response,
         (struct MHD_Connection * connection, unsigned int status_code, struct MHD_Response* response),
         (connection, status_code, response))
MHD_STUB(void, MHD_destroy_response, (struct MHD_Response * response), (response))

// The header's variadic functions, with the arguments the server passes.
extern "C" __attribute__((visibility("hidden"))) struct MHD_Daemon* MHD_start_daemon(
    unsigned int flags, uint16_t port, MHD_AcceptPolicyCallback apc, void* apc_cls, MHD_AccessHandlerCallback dh,
    void* dh_cls, ...) {
    // An ellipsis can't be handed to another variadic function, so the options after dh_cls travel
    // as a va_list. The library reads them up to MHD_OPTION_END, which the caller must therefore
    // pass last.
    va_list ap;
    va_start(ap, dh_cls);
    struct MHD_Daemon* daemon = MHD_start_daemon_va(flags, port, apc, apc_cls, dh, dh_cls, ap);
    // The result waits in a local because va_end has to run before the return; after the call ap
    // is fit for nothing else.
    va_end(ap);
    return daemon;
}

extern "C" __attribute__((visibility("hidden"))) const union MHD_DaemonInfo* MHD_get_daemon_info(
    struct MHD_Daemon* daemon, enum MHD_DaemonInfoType info_type, ...) {
    using Info = const union MHD_DaemonInfo* (*)(struct MHD_Daemon*, enum MHD_DaemonInfoType, ...);
    // The pointer type keeps the ellipsis, since calling a variadic function through a
    // non-variadic type is undefined. The static is set by the first call, so later ones skip the
    // lookup.
    static const auto call = reinterpret_cast<Info>(library_function(KEGWISE_MHD_LIBRARY, "MHD_get_daemon_info"));
    return call(daemon, info_type);  // the kinds asked for take no further argument
}

extern "C" __attribute__((visibility("hidden"))) const union MHD_ConnectionInfo* MHD_get_connection_info(
    struct MHD_Connection* connection, enum MHD_ConnectionInfoType info_type, ...) {
    using Info = const union MHD_ConnectionInfo* (*)(struct MHD_Connection*, enum MHD_ConnectionInfoType, ...);
    static const auto call = reinterpret_cast<Info>(library_function(KEGWISE_MHD_LIBRARY, "MHD_get_connection_info"));
    // Only the two named arguments go on, and anything passed in the ellipsis is dropped. An
    // info_type that needs a further argument would have to be read here with va_arg and passed
    // explicitly.
    return call(connection, info_type);
}
