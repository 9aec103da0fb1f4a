# Stores a workbook through LibreOffice (UNO) in a filter, with a password if one is given:
#   python3 store_libreoffice.py SOURCE TARGET FILTER [PASSWORD]
# with soffice --headless --accept="socket,host=localhost,port=2002;urp;" running.
import sys, uno
from com.sun.star.beans import PropertyValue, NamedValue

def prop(name, value):
    p = PropertyValue(); p.Name = name; p.Value = value; return p

def named(name, value):
    n = NamedValue(); n.Name = name; n.Value = value; return n

source, target, filter_name = sys.argv[1], sys.argv[2], sys.argv[3]
password = sys.argv[4] if len(sys.argv) > 4 else None
ctx = uno.getComponentContext()
resolver = ctx.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", ctx)
remote = resolver.resolve("uno:socket,host=localhost,port=2002;urp;StarOffice.ComponentContext")
desktop = remote.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", remote)
doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(source), "_blank", 0, (prop("Hidden", True),))
props = [prop("FilterName", filter_name)]
if password and "2007" in filter_name:
    # Office Open XML takes its password as encryption data, as Calc's save dialog passes it.
    key = uno.Any("[]com.sun.star.beans.NamedValue", (named("OOXPassword", password), named("CryptoType", "Standard")))
    props.append(PropertyValue("EncryptionData", 0, key, 0))
elif password:
    props.append(prop("Password", password))
uno.invoke(doc, "storeToURL", (uno.systemPathToFileUrl(target), uno.Any("[]com.sun.star.beans.PropertyValue", tuple(props))))
doc.close(True)
