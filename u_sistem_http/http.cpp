// placeholder: replaced by the listener and the request handling
