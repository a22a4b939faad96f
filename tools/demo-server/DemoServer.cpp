// The demo application server: grows with the pages that call it.
namespace demo {}
