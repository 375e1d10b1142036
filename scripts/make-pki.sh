#!/usr/bin/env bash
# Generates the certificates the client and the controller simulator use:
#   simulator/pki/   the test PKI: a CA, the controller's certificate (SAN
#                    127.0.0.1 and localhost), a client certificate whose key is
#                    encrypted with the key pass phrase, a foreign CA with a
#                    controller certificate of its own (negative tests), and
#                    the demo server's certificate issued by the demo CA;
#   resources/demo/  the demo material compiled into the client;
#   simulator/pki/issuer/  the test CA's certificate and key, with which the
#                    simulator's pairing port issues fresh client certificates.
# Files are laid out as the client reads them from a destination's
# certificate directory (cacert.pem, key.key, cert.crt).
# Usage: scripts/make-pki.sh            (overwrites what is there)
set -euo pipefail
cd "$(dirname "$0")/.."

# The built-in default of the sslKeyPass setting.
KEY_PASS=${TARVO_KEY_PASS:-'q7wx3kRTZ#5Hbn2PLmvoeS%!'}
export KEY_PASS
DAYS=36500

pki=simulator/pki
demo=resources/demo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ca() { # dir name
    openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days "$DAYS" \
        -subj "/O=Tarvo/OU=Test/CN=$2" -keyout "$work/$2.key" -out "$1" \
        -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
}

leaf() { # ca-cert ca-key out-cert out-key cn usage [san]
    local ext="$work/ext.cnf"
    {
        echo "basicConstraints=CA:FALSE"
        echo "keyUsage=critical,digitalSignature,keyEncipherment"
        echo "extendedKeyUsage=$6"
        [ -n "${7:-}" ] && echo "subjectAltName=$7"
    } >"$ext"
    openssl req -newkey rsa:2048 -nodes -sha256 -subj "/O=Tarvo/OU=Test/CN=$5" \
        -keyout "$work/leaf.key" -out "$work/leaf.csr" 2>/dev/null
    openssl x509 -req -in "$work/leaf.csr" -CA "$1" -CAkey "$2" -CAcreateserial \
        -CAserial "$work/serial" -days "$DAYS" -sha256 -extfile "$ext" -out "$3" 2>/dev/null
    cp "$work/leaf.key" "$4"
}

encrypt_key() { # in out
    openssl rsa -in "$1" -aes256 -traditional -passout env:KEY_PASS -out "$2" 2>/dev/null
}

rm -rf "$pki" "$demo"
mkdir -p "$pki/controller" "$pki/client" "$pki/foreign" "$pki/demo-server" "$pki/issuer" "$demo"
server_san="IP:127.0.0.1,DNS:localhost"

# Test CA: the controller's and the client's certificates.
ca "$pki/controller/cacert.pem" "Tarvo Test CA"
cp "$pki/controller/cacert.pem" "$pki/client/cacert.pem"
leaf "$pki/controller/cacert.pem" "$work/Tarvo Test CA.key" "$pki/controller/cert.crt" \
    "$pki/controller/key.key" "Tarvo Controller" serverAuth "$server_san"
leaf "$pki/controller/cacert.pem" "$work/Tarvo Test CA.key" "$pki/client/cert.crt" \
    "$work/client.key" "Tarvo Panel 1" clientAuth
encrypt_key "$work/client.key" "$pki/client/key.key"
cp "$pki/controller/cacert.pem" "$pki/issuer/cacert.pem"
cp "$work/Tarvo Test CA.key" "$pki/issuer/cakey.pem"

# Foreign CA: a controller that the test CA does not vouch for.
ca "$pki/foreign/cacert.pem" "Foreign CA"
leaf "$pki/foreign/cacert.pem" "$work/Foreign CA.key" "$pki/foreign/cert.crt" \
    "$pki/foreign/key.key" "Foreign Controller" serverAuth "$server_san"

# Demo CA: the demo server and the client certificate compiled into the client.
ca "$demo/cacert.pem" "Tarvo Demo CA"
cp "$demo/cacert.pem" "$pki/demo-server/cacert.pem"
leaf "$demo/cacert.pem" "$work/Tarvo Demo CA.key" "$pki/demo-server/cert.crt" \
    "$pki/demo-server/key.key" "Tarvo Demo Server" serverAuth "$server_san"
leaf "$demo/cacert.pem" "$work/Tarvo Demo CA.key" "$demo/cert.crt" \
    "$work/demo-client.key" "Tarvo Demo Panel" clientAuth
encrypt_key "$work/demo-client.key" "$demo/key.pem"

cat >resources/demo.qrc <<'QRC'
<RCC>
    <qresource prefix="/demo">
        <file alias="cacert.pem">demo/cacert.pem</file>
        <file alias="key.pem">demo/key.pem</file>
        <file alias="cert.crt">demo/cert.crt</file>
    </qresource>
</RCC>
QRC
echo "PKI written to $pki and $demo"
